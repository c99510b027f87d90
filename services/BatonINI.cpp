/*
 * Reads the client and server settings. The TBatonIni base finds the settings file through the
 * registry and the per-user profile, reads the code pages, derives the conversion codes and
 * resolves the work folders. TBatonIniC and TBatonIniS read their own file in their constructors
 * through Read. Read calls LocateSettingsFile first and stops when it returns false, then reads
 * the sections, and calls ComputeConversions only after the code pages are known. Stored passwords
 * are hexadecimal pairs, each byte rotated by its position.
 */
#include "services/BatonINI.h"

#include <bit>
#include <cstdint>

#include "platform/classes/Classes.h"
#include "platform/core/CodePage.h"
#include "platform/os/FilePaths.h"
#include "platform/os/IniFiles.h"
#include "platform/os/Registry.h"
#include "platform/core/SysUtils.h"
#include "platform/os/SystemInfo.h"
#include "services/BatonRegistry.h"
#include "services/LogUtils.h"

namespace kw {

namespace {

// Put in ErrorCode when the registry key cannot be opened.
constexpr const char* NoRegistryKey = "E;000015";
// Put in ErrorCode by the client when the host list is empty.
constexpr const char* NoServerName = "E;000016";
// Stored in place of an empty password and decoded back to "", so an empty password still gives a
// non-empty stored text.
constexpr const char* EmptyPasswordMarker = "MG_Kdm_StFmmrBbbt_NwoAvnqJydzPkYhrdl";
// Returned in place of a password when the stored text cannot be decoded.
constexpr const char* PasswordErrorText = "KW_Say_Password_Error";

constexpr const char* CodePageSection = "CodePage";
constexpr const char* VersionSection = "ProductVersion";
constexpr const char* WorkFolderSection = "WorkDLLPath";
constexpr const char* ServerSection = "Server Information";
constexpr const char* MessageCenterSection = "TaskMessageCenter Setting";
constexpr const char* DatabaseSection = "DBE Setting";
constexpr const char* PasswordSection = "DBPasswordCtrl";
constexpr const char* TlsSection = "TLS";

// Case is ignored, so "yes" and "True" count; any other text, such as "2" or "on", is false.
bool IsTrueText(const std::string& text) {
    const std::string upper = UpperCase(text);
    return upper == "1" || upper == "Y" || upper == "YES" || upper == "TRUE";
}

// folder + name + separator, in the folder's separator style.
std::string SubFolder(const std::string& folder, const std::string& name) {
    // Both levels get a separator: "C:\Baton" and "Profile" give "C:\Baton\Profile\".
    return IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(folder) + name);
}

// The part after the first "=" of a name=value line ("" without one).
std::string LineValue(const std::string& line) {
    // Splits at the first "=" only, so "A=B=C" gives "B=C".
    size_t equals = line.find('=');
    return equals == std::string::npos ? "" : line.substr(equals + 1);
}

// Two hexadecimal digits as a byte; raises EConvertError for anything else.
uint8_t ReadHexByte(const std::string& pair) {
    // The "$" prefix has StrToInt read the pair as hexadecimal; the range check rejects results
    // outside 0..0xFF before the cast.
    const int value = StrToInt("$" + pair);
    if (value < 0 || value > 0xFF) throw EConvertError("'" + pair + "' is not a valid hexadecimal byte");
    return static_cast<uint8_t>(value);
}

}  // namespace

// ---------------------------------------------------------------- Common part

TBatonIni::TBatonIni() {
    const int systemCodePage = kw::SystemCodePage();
    // Only the GBK and Big5 code pages are kept as numbers; every other system code page is
    // recorded as "437".
    SystemCodePage = (systemCodePage == CP_GBK || systemCodePage == CP_BIG5) ? std::to_string(systemCodePage) : "437";
    UICodePage = SystemCodePage;
    // Computed here as well, so a reader that stops before its file is read still has conversion
    // codes that match the system code page.
    ComputeConversions();
}

bool TBatonIni::LocateSettingsFile(const char* pathValue, const char* fileName) {
    RegistryKey key;
    // Only a missing key sets ErrorCode; an empty install folder below stops reading without a
    // code.
    if (!key.Open(BatonRegistryKey)) {
        ErrorCode = NoRegistryKey;
        return false;
    }
    key.ReadString(pathValue, InstallFolder);
    // Cleared first, so an absent registry value leaves "" rather than the field's default "0".
    ProfileType.clear();
    key.ReadString(ProfileTypeValue, ProfileType);
    if (InstallFolder.empty()) return false;
    InstallFolder = IncludeTrailingPathDelimiter(InstallFolder);
    if (!ProfileType.empty() && ProfileType != "0") {
        UserName = LogonUserName();
        ProfileFolder = SubFolder(SubFolder(InstallFolder, "Profile"), UserName);
    } else {
        ProfileFolder = InstallFolder;
    }
    SettingsFileName = ProfileFolder + fileName;
    // Falls back to the install folder when the per-user file is missing; true is returned even
    // when that file does not exist either.
    if (!FileExists(SettingsFileName)) {
        ProfileFolder = InstallFolder;
        SettingsFileName = InstallFolder + fileName;
    }
    return true;
}

void TBatonIni::ReadCodePages(const TIniFile& ini) {
    // Without a UICodePage entry, the screen uses the system code page.
    UICodePage = ini.ReadString(CodePageSection, "UICodePage", SystemCodePage);
    DBCodePage = ini.ReadString(CodePageSection, "DBCodePage", "936");
}

// UI "950" gives 2 whatever the system is, and UI "936" on a "950" system gives 4; for the
// database, UI "950" with DB "936" gives 2 and UI "936" with DB "950" gives 1, the codes
// TCodeConverter maps to GB and Big5.
void TBatonIni::ComputeConversions() {
    if (UICodePage == "950")
        UIConversion = 2;
    else if (UICodePage == "936" && SystemCodePage == "950")
        UIConversion = 4;
    else
        UIConversion = 0;

    if (UICodePage == "950" && DBCodePage == "936")
        DBConversion = 2;
    else if (UICodePage == "936" && DBCodePage == "950")
        DBConversion = 1;
    else
        DBConversion = 0;
}

void TBatonIni::ResolveWorkFolders(const std::vector<std::string>& lines, const std::string& defaultFolder) {
    WorkFolders.clear();
    // One folder per line, in file order; a line without "=" yields the install folder itself.
    for (const std::string& line : lines) WorkFolders.push_back(ResolveFolder(InstallFolder, LineValue(line)));
    if (WorkFolders.empty()) WorkFolders.push_back(SubFolder(InstallFolder, defaultFolder));
}

std::string TBatonIni::InstallFile(const std::string& value) const {
    // An empty value stays empty instead of becoming the install folder, and the trailing
    // separator is removed because the value names a file.
    return value.empty() ? value : ExcludeTrailingPathDelimiter(ResolveFolder(InstallFolder, value));
}

// ---------------------------------------------------------------- Client

TBatonIniC::TBatonIniC() { Read(); }

void TBatonIniC::Read() {
    // When this fails, all fields, ServerList included, keep their defaults.
    if (!LocateSettingsFile(ClientPathValue, "BatonC.ini")) return;
    const TIniFile ini(SettingsFileName);
    LangType = ini.ReadString("Client Components", "LangType", "ENG");
    Version = ini.ReadString(VersionSection, "Version", "");
    CreateGifBeforeSend = ini.ReadString("UserDefine", "CreateGifBeforeSendEF", "Y");
    ReadCodePages(ini);
    SupportCallBack = IsTrueText(ini.ReadString(ServerSection, "SupportCallBack", "0"));
    std::string hosts = Trim(ini.ReadString(ServerSection, "ComputerName", "127.0.0.1"));
    const int port = ini.ReadInteger(ServerSection, "ServerPort", 211);
    // The default is the field's own initial value, 60.
    ReadTimeoutSeconds = ini.ReadInteger(ServerSection, "ReadTimeout", ReadTimeoutSeconds);
    TrustFile = InstallFile(ini.ReadString(TlsSection, "TrustFile", ""));
    // Read before the host check, so the branch without a server can keep the raw lines.
    const std::vector<std::string> workLines = ini.ReadSectionValues(WorkFolderSection);
    AutoCheckNewMsg = ini.ReadString(MessageCenterSection, "AutoCheckNewMsg", "1");
    CheckInterval = ini.ReadString(MessageCenterSection, "CheckInterval", "1");
    PopupMsg = ini.ReadString(MessageCenterSection, "PopupMsg", "1");
    LoginCheck = ini.ReadString(MessageCenterSection, "LoginCheck", "0");
    // Must follow ReadCodePages, since both conversion codes depend on the code pages just read.
    ComputeConversions();

    // One trailing ";" is dropped: "a;b;" gives "a;b".
    if (!hosts.empty() && hosts.back() == ';') hosts.pop_back();
    if (hosts.empty()) {
        ErrorCode = NoServerName;
        // Without a host, the work folders are the raw name=value lines, not resolved folders.
        WorkFolders = workLines;
        return;
    }
    std::vector<std::string> hostList;
    // Splits at every ";" and keeps empty entries: "a;;b" gives "a", "", "b".
    for (size_t start = 0;;) {
        size_t end = hosts.find(';', start);
        hostList.push_back(hosts.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Two rows by n columns; every host gets the same port.
    VarArray servers({{0, 1}, {0, static_cast<int>(hostList.size()) - 1}});
    for (int i = 0; i < static_cast<int>(hostList.size()); ++i) {
        servers.at({0, i}) = Variant(hostList[i]);
        servers.at({1, i}) = Variant(port);
    }
    ServerList = Variant(std::move(servers));
    ResolveWorkFolders(workLines, "C_PKG");
}

// ---------------------------------------------------------------- Server

TBatonIniS::TBatonIniS() { Read(); }

void TBatonIniS::Read() {
    if (!LocateSettingsFile(ServerPathValue, "BatonS.ini")) return;
    const TIniFile ini(SettingsFileName);
    Version = ini.ReadString(VersionSection, "Version", "");
    ReadCodePages(ini);
    // The server takes SupportCallBack from [DBPasswordCtrl], while the client takes it from
    // [Server Information].
    SupportCallBack = IsTrueText(ini.ReadString(PasswordSection, "SupportCallBack", "0"));
    ReadDatabaseSettings(ini);
    ComputeConversions();
    ResolveWorkFolders(ini.ReadSectionValues(WorkFolderSection), "S_PKG");

    // SameText ignores case; MSSQL and any unknown type leave DatabaseKind at 0.
    const std::string mainType = ini.ReadString(DatabaseSection, "MainDBType", "MSSQL");
    if (SameText(mainType, "ORACLE"))
        DatabaseKind = 1;
    else if (SameText(mainType, "DB2"))
        DatabaseKind = 2;
    const std::string mainServer = ini.ReadString(DatabaseSection, "MainServerName", "");
    SystemControlAddress = ini.ReadString(DatabaseSection, "SystemControlAddress", "");
    // A value of only blanks counts as empty and falls back to the main server name.
    if (Trim(SystemControlAddress).empty()) SystemControlAddress = mainServer;
    OtherSystemControlAddress = ini.ReadString(DatabaseSection, "OtherSystemControlAddress", "");
    if (Trim(OtherSystemControlAddress).empty()) OtherSystemControlAddress = mainServer;

    TlsCertificate = InstallFile(ini.ReadString(TlsSection, "Certificate", ""));
    TlsPrivateKey = InstallFile(ini.ReadString(TlsSection, "PrivateKey", ""));
    TlsAllowPlain = IsTrueText(ini.ReadString(TlsSection, "AllowPlain", "0"));
}

void TBatonIniS::ReadDatabaseSettings(const TIniFile& ini) {
    // 4 rows of 8 columns; cells not written below (row 2 columns 4 to 7, row 3 columns 3 to 7)
    // keep the array's initial value.
    VarArray settings({{0, 3}, {0, 7}});
    auto text = [&](int row, int column, const char* section, const char* key, const char* fallback) {
        settings.at({row, column}) = Variant(ini.ReadString(section, key, fallback));
    };
    auto number = [&](int row, int column, const char* section, const char* key, int fallback) {
        settings.at({row, column}) = Variant(ini.ReadInteger(section, key, fallback));
    };
    // Only the main and temp passwords pass through DecodeStoredPassword; the Ect password is
    // stored as read.
    auto password = [&](int row, int column, const char* key) {
        settings.at({row, column}) = Variant(DecodeStoredPassword(ini.ReadString(DatabaseSection, key, "")));
    };

    text(0, 0, DatabaseSection, "MainAlias", "Pilot");
    text(0, 1, DatabaseSection, "MainUserName", "sa");
    password(0, 2, "XXXXXX");
    text(0, 3, DatabaseSection, "MainDBType", "MSSQL");
    text(0, 4, DatabaseSection, "MainDBName", "");
    text(0, 5, DatabaseSection, "MainServerName", "");
    number(0, 6, DatabaseSection, "MainConnectionTimeOut", 300);
    number(0, 7, DatabaseSection, "MainCommandTimeOut", 3000);

    text(1, 0, DatabaseSection, "TempAlias", "PilotTemp");
    text(1, 1, DatabaseSection, "TempUserName", "sa");
    password(1, 2, "TempPassword");
    text(1, 3, DatabaseSection, "TempDBType", "PARADOX");
    text(1, 4, DatabaseSection, "TempDBName", "");
    text(1, 5, DatabaseSection, "TempDriverName", "PostgreSQL");
    number(1, 6, DatabaseSection, "TempConnectionTimeOut", 300);
    number(1, 7, DatabaseSection, "TempCommandTimeOut", 3000);

    // This host text is trimmed, unlike the other texts.
    settings.at({2, 0}) = Variant(Trim(ini.ReadString(PasswordSection, "ComputerName", "")));
    number(2, 1, PasswordSection, "ServerPort", 211);
    number(2, 2, PasswordSection, "ClientSocketPort", 1024);
    text(2, 3, DatabaseSection, "DataBaseCodeOrder", "Chinese_Taiwan_Stroke_BIN");

    text(3, 0, DatabaseSection, "EctAlias", "EDIDATA");
    text(3, 1, DatabaseSection, "EctUserName", "sa");
    text(3, 2, DatabaseSection, "EctPassword", "");

    DatabaseSettings = Variant(std::move(settings));
}

void TBatonIniS::CopyWorkFolders(TStrings& target) const {
    // Cleared first, so the target holds only the work folders, in order.
    target.Clear();
    for (const std::string& folder : WorkFolders) target.Add(folder);
}

// ---------------------------------------------------------------- Folders and passwords

std::string ResolveFolder(const std::string& installFolder, const std::string& value) {
    // With install folder "C:\Baton\": "D:\Work" gives "D:\Work\", "\Pkg" gives "C:\Baton\Pkg\",
    // and "Pkg" gives "C:\Baton\Pkg\".
    if (!ExtractFileDrive(value).empty() || (!value.empty() && value.front() == '/'))
        return IncludeTrailingPathDelimiter(value);
    if (!value.empty() && value.front() == '\\') return IncludeTrailingPathDelimiter(installFolder + value.substr(1));
    return IncludeTrailingPathDelimiter(installFolder + value);
}

std::string DecodeStoredPassword(const std::string& stored) {
    std::string password;
    try {
        // k numbers the pairs from 1, and the loop stops when 2k exceeds the length, so an odd
        // last digit is skipped. Rotating left by k mod 8 undoes the encoder's right rotation; the
        // 8th byte is rotated by 0.
        for (size_t k = 1; 2 * k <= stored.size(); ++k) {
            const uint8_t byte = ReadHexByte(stored.substr(2 * (k - 1), 2));
            password += static_cast<char>(std::rotl(byte, static_cast<int>(k % 8)));
        }
    } catch (const EConvertError& error) {
        // An undecodable text gives the error text rather than an exception, which keeps the
        // settings readers from failing.
        WriteErrorReport(&error, EncodeStoredPassword("DecodeSQLSa"), DesignText("解析 Sa 时发生错误!"));
        return PasswordErrorText;
    }
    // Only the marker maps back to ""; an empty stored text decodes to "" directly.
    return password == EmptyPasswordMarker ? "" : password;
}

std::string EncodeStoredPassword(const std::string& password) {
    const std::string plain = password.empty() ? EmptyPasswordMarker : password;
    std::string stored;
    for (size_t k = 1; k <= plain.size(); ++k) {
        const auto byte = static_cast<uint8_t>(plain[k - 1]);
        // Two digits per byte let the decoder read fixed pairs: at k = 1, byte 0x41 rotated right
        // by 1 is 0xA0, stored as "A0", and rotating left by 1 gives 0x41 back.
        stored += IntToHex(std::rotr(byte, static_cast<int>(k % 8)), 2);
    }
    return stored;
}

}  // namespace kw
