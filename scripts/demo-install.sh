#!/usr/bin/env bash
# Lays out a demo installation of the client and server for kwshell:
#
#   <prefix>/registry.reg        registry stand-in (point KWT_REGISTRY at it)
#   <prefix>/Client/BatonC.ini   client settings: the application server (see --server)
#   <prefix>/Client/MultiLanguage/<language>/*.Lng   language packages, when built
#   <prefix>/Server/BatonS.ini   server settings
#   <prefix>/Server/S_PKG/       server work folder: the program's server
#                                library KTXR58S.so and its zip KTXR58S.so.zip,
#                                when the build has the library (lib/); the
#                                upgrader switch is on, so a client's older copy
#                                is replaced from the zip before it runs
#   <prefix>/Data/               the company database (Company.db, created and
#                                seeded by the first program that opens it;
#                                point KWT_COMPANY_DB at it)
#
# The demo users get known secrets for logging on to a kwappserver (set with
# "kwappserver --set-password" when the build has kwappserver): DS (the
# administrator) "ds-demo", ZHANGWEI "zhangwei-demo", LIMEI "limei-demo".
#
# The registry maps the classes created by name to the libraries of the
# build: the application server object "ReportCounterS.dmReportCounter" and
# the shell's host object "PilotWorkCenter.Manager".
#
# Usage: demo-install.sh [--prefix DIR] [--build DIR] [--server HOST[:PORT]]
#                        [--language CHS|CHT|ENG]
#   defaults: prefix <build>/demo, build <repo>/build, server 127.0.0.1 (the
#   application server object runs inside the client's process; any other
#   host is a kwappserver listening on PORT, default 211), language CHS
#   (CHT shows the screen in code page 950, ENG in 437)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
prefix=""
server_host="127.0.0.1"
server_port="211"
language="CHS"
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) prefix="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --server)
            server_host="${2%%:*}"
            [ "$server_host" != "$2" ] && server_port="${2##*:}"
            shift 2 ;;
        --language) language="$2"; shift 2 ;;
        -h|--help) sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "demo-install.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$language" in
    CHS) ui_code_page=936 ;;
    CHT) ui_code_page=950 ;;
    ENG) ui_code_page=437 ;;
    *) echo "demo-install.sh: unknown language $language (CHS, CHT or ENG)" >&2; exit 2 ;;
esac
build="$(cd "$build" && pwd)"
prefix="${prefix:-$build/demo}"
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"

mkdir -p "$prefix/Client" "$prefix/Server/S_PKG" "$prefix/Data" "$prefix/Client/Log"

# A registry string value: backslashes and double quotes escaped.
reg_value() { printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g'; }

cat > "$prefix/registry.reg" <<REG
; Registry stand-in of the demo installation (written by scripts/demo-install.sh).
[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]
"ClientPath"="$(reg_value "$prefix/Client")"
"ServerPath"="$(reg_value "$prefix/Server")"
"ProfileType"="0"

[HKEY_LOCAL_MACHINE\\Software\\PQRS\\Quillon]
"GoAhead"="1"

[HKEY_LOCAL_MACHINE\\Software\\Classes\\ReportCounterS.dmReportCounter\\InprocServer32]
@="$(reg_value "$build/lib/libReportCounterS.so")"

[HKEY_LOCAL_MACHINE\\Software\\Classes\\QueueManagerC.Class1\\InprocServer32]
@="$(reg_value "$build/lib/QueueManagerC.so")"

[HKEY_LOCAL_MACHINE\\Software\\Classes\\Msxml2.XMLHTTP\\InprocServer32]
@="$(reg_value "$build/lib/SystemWeb.so")"

[HKEY_LOCAL_MACHINE\\Software\\Classes\\InternetExplorer.Application\\InprocServer32]
@="$(reg_value "$build/lib/SystemWeb.so")"

[HKEY_LOCAL_MACHINE\\Software\\Classes\\PilotWorkCenter.Manager\\InprocServer32]
@="$(reg_value "$build/lib/libkwhost.so")"
REG

cat > "$prefix/Client/BatonC.ini" <<INI
[Client Components]
LangType=$language

[ProductVersion]
Version=9.0

[CodePage]
UICodePage=$ui_code_page
DBCodePage=936

[Server Information]
ComputerName=$server_host
ServerPort=$server_port
SupportCallBack=0
INI

cat > "$prefix/Server/BatonS.ini" <<INI
[ProductVersion]
Version=9.0

[CodePage]
UICodePage=936
DBCodePage=936

[DBE Setting]
MainAlias=Pilot
MainDBType=SQLITE
MainDBName=$prefix/Data/Company.db
MainServerName=127.0.0.1

[DBPasswordCtrl]
ComputerName=127.0.0.1
ServerPort=211

[JobRunner]
; queued jobs run at one time, seconds a run may take, the mail program
; (e.g. /usr/sbin/sendmail) for notifications by e-mail
Workers=2
RunTimeLimit=1800
Sendmail=
INI

if [ -x "$build/bin/kwappserver" ]; then
    for logon in DS:ds-demo ZHANGWEI:zhangwei-demo LIMEI:limei-demo; do
        printf '%s\n' "${logon#*:}" |
            "$build/bin/kwappserver" --database "$prefix/Data/Company.db" --set-password "${logon%%:*}" >/dev/null
    done
fi

if [ -f "$build/lib/KTXR58S.so" ]; then
    work="$prefix/Server/S_PKG"
    cp "$build/lib/KTXR58S.so" "$work/KTXR58S.so"
    rm -f "$work/KTXR58S.so.zip"
    (cd "$work" && zip -q -X KTXR58S.so.zip KTXR58S.so)
fi

if [ -d "$build/MultiLanguage" ]; then
    rm -rf "$prefix/Client/MultiLanguage"
    cp -R "$build/MultiLanguage" "$prefix/Client/MultiLanguage"
fi

echo "$prefix"
