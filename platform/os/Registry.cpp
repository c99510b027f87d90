/*
 * Reads a text registry file in the .reg layout, taking only string values under the
 * HKEY_LOCAL_MACHINE root. ScanRegistryFile walks the file line by line, turning section headers
 * into canonical key paths and value lines into name/value pairs. RegistryKey::Open uses it to
 * decide whether a key exists and to collect the values of exactly that key. RegistryKeyExists and
 * RegistryReadString open a fresh key on each call, so each call reads the file again.
 */
#include "platform/os/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/SysUtils.h"

namespace kw {

namespace {

constexpr const char* RootName = "HKEY_LOCAL_MACHINE";

// "\Software\\KWT\" -> "Software\KWT": no leading, trailing or doubled "\".
std::string CanonicalKey(const std::string& key) {
    std::string result;
    for (char c : key) {
        // A backslash is skipped when nothing or another backslash precedes it, which removes
        // leading and doubled separators. A trailing one survives the loop and is popped below.
        if (c == '\\' && (result.empty() || result.back() == '\\')) continue;
        result += c;
    }
    if (!result.empty() && result.back() == '\\') result.pop_back();
    return result;
}

bool IsSameOrBelow(const std::string& candidate, const std::string& key) {
    if (candidate.size() < key.size()) return false;
    if (!SameText(candidate.substr(0, key.size()), key)) return false;
    // The boundary check keeps "Software\KWTX" from counting as below "Software\KWT". An empty key
    // is the root, and every section lies below it.
    return candidate.size() == key.size() || key.empty() || candidate[key.size()] == '\\';
}

// The key path of a section line "[HKEY_LOCAL_MACHINE\...]", or nothing for
// a section of another root or a malformed line.
std::optional<std::string> SectionKey(const std::string& line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    std::string path = line.substr(1, line.size() - 2);
    const std::string root = RootName;
    if (!SameText(path.substr(0, root.size()), root)) return std::nullopt;
    // Rejects headers that only start with the root's letters and go on without a separator.
    // "[HKEY_LOCAL_MACHINE]" itself gives the empty key.
    if (path.size() > root.size() && path[root.size()] != '\\') return std::nullopt;
    return CanonicalKey(path.substr(root.size()));
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the
// closing quote. Nothing when the quote is not closed.
std::optional<std::string> ReadQuoted(const std::string& text, size_t& pos) {
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    std::string result;
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return result;
        }
        // Only a backslash before another backslash or a quote is an escape. Any other backslash
        // stays, so a path such as C:\x needs no doubling.
        if (c == '\\' && pos + 1 < text.size() && (text[pos + 1] == '\\' || text[pos + 1] == '"')) c = text[++pos];
        result += c;
    }
    return std::nullopt;
}

// A value line: "Name"="value" or @="value". False for anything else.
bool ParseValueLine(const std::string& line, std::string& name, std::string& value) {
    size_t pos = 0;
    if (line.rfind("@", 0) == 0) {
        name.clear();
        pos = 1;
    } else {
        auto quoted = ReadQuoted(line, pos);
        if (!quoted) return false;
        name = *quoted;
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    auto quoted = ReadQuoted(line, pos);
    // Anything but blanks after the closing quote rejects the line. Non-string values such as
    // dword: or hex: are rejected too, because they do not start with a quote.
    if (!quoted || !Trim(line.substr(pos)).empty()) return false;
    value = *quoted;
    return true;
}

// Walks the registry file: onSection(key) for every section of the root,
// and onValue(key, name, value) for every string value in one.
template <typename OnSection, typename OnValue>
void ScanRegistryFile(OnSection onSection, OnValue onValue) {
    std::ifstream file(RegistryFileName(), std::ios::binary);
    if (!file) return;
    std::optional<std::string> current;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        line = Trim(line);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // A section of another root, or a malformed header, clears current, so the value lines
            // beneath it are ignored until the next valid section.
            current = SectionKey(line);
            if (current) onSection(*current);
            continue;
        }
        std::string name, value;
        if (current && ParseValueLine(line, name, value)) onValue(*current, name, value);
    }
}

}  // namespace

std::string RegistryFileProblem() {
    const std::string path = RegistryFileName();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return "the registry file " + path + " does not exist";
    std::ifstream file(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, error) || !file) return "the registry file " + path + " cannot be read";
    std::string line;
    bool continued = false;  // the line before ended in "\" (a long hex value)
    for (int number = 1; std::getline(file, line); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        line = Trim(line);
        const bool header = number == 1 && (line.rfind("Windows Registry Editor", 0) == 0 || line == "REGEDIT4");
        // Value lines of other kinds (dword:, hex:) are sound, only skipped.
        const bool sound = continued || header || line.empty() || line.front() == ';' ||
                           (line.front() == '[' && line.back() == ']') ||
                           ((line.front() == '"' || line.front() == '@') && line.find('=') != std::string::npos);
        // A line ending in "\" marks the next line as a continuation, which is accepted without
        // checking its shape.
        continued = !line.empty() && line.back() == '\\';
        // Returns at the first unsound line, so only the earliest problem is reported. An empty
        // result means the file exists, can be read and has no such line.
        if (!sound)
            return "the registry file " + path + " cannot be parsed: line " + std::to_string(number) +
                   " is neither a key nor a value";
    }
    return {};
}

bool RegistryKey::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return CompareText(a, b) < 0;
}

std::string RegistryFileName() {
    // KWT_REGISTRY comes first, then a file under HOME, then the system-wide path. An empty
    // variable counts as unset.
    if (const char* path = std::getenv("KWT_REGISTRY"); path && *path) return path;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.kwt/registry.reg";
    return "/etc/kwt/registry.reg";
}

bool RegistryKey::Open(const std::string& key) {
    const std::string wanted = CanonicalKey(key);
    open_ = false;
    values_.clear();
    ScanRegistryFile(
        [&](const std::string& section) {
            // The key exists when any section of the file is that key or lies below it, even if it
            // has no values of its own.
            if (IsSameOrBelow(section, wanted)) open_ = true;
        },
        [&](const std::string& section, const std::string& name, const std::string& value) {
            // Values come only from sections equal to the key. A name given twice, or given again
            // in a repeated section, keeps the value read last.
            if (SameText(section, wanted)) values_[name] = value;
        });
    return open_;
}

bool RegistryKey::ReadString(const std::string& valueName, std::string& out) const {
    auto it = values_.find(valueName);
    if (it == values_.end()) return false;
    out = it->second;
    return true;
}

bool RegistryKey::ValueExists(const std::string& valueName) const { return values_.count(valueName) != 0; }

bool RegistryKeyExists(const std::string& key) {
    RegistryKey opened;
    return opened.Open(key);
}

bool RegistryReadString(const std::string& key, const std::string& valueName, std::string& out) {
    RegistryKey opened;
    return opened.Open(key) && opened.ReadString(valueName, out);
}

}  // namespace kw
