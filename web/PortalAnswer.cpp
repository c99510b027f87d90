#include "web/PortalAnswer.h"

#include <pugixml.hpp>

#include <cstdio>

namespace kw {

namespace {

constexpr const char* XmlContentType = "text/xml; charset=UTF-8";

// Gathers pugixml's serialized output into one string.
class TStringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// The answer document; it has a Status element once SetStatus is called.
class TAnswerDocument {
public:
    TAnswerDocument() { response_ = document_.append_child("Response"); }

    void SetStatus(const std::string& code, const std::string& description) {
        // Prepending keeps Status ahead of Content, whatever the order in which SetStatus and
        // AddRecord are called.
        pugi::xml_node status = response_.prepend_child("Status");
        status.append_attribute("code").set_value(code.c_str());
        status.append_attribute("Description").set_value(description.c_str());
    }

    void AddRecord(const std::string& id, const std::string& name) {
        // Content is created with the first record, so an empty user list leaves the answer with
        // no Content element.
        if (!content_) content_ = response_.append_child("Content");
        pugi::xml_node record = content_.append_child("Record");
        AddField(record, "Id", id);
        AddField(record, "Name", name);
    }

    TPortalReply Reply() const {
        TStringWriter writer;
        // Only the Response node is printed, not the document, so the XML declaration is written
        // by hand; format_raw adds no indentation or newlines.
        writer.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        response_.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        // Every XML answer goes out with HTTP 200; a refusal shows only in its Status code.
        return {200, XmlContentType, writer.text};
    }

private:
    static void AddField(pugi::xml_node record, const char* name, const std::string& value) {
        pugi::xml_node field = record.append_child("Field");
        field.append_attribute("name").set_value(name);
        field.append_attribute("value").set_value(value.c_str());
    }

    pugi::xml_document document_;
    pugi::xml_node response_;
    pugi::xml_node content_;
};

TPortalReply Refusal(const std::string& code, const std::string& description) {
    TAnswerDocument answer;
    answer.SetStatus(code, description);
    return answer.Reply();
}

// Enough made-up users to pass HugePortalAnswerBytes.
TPortalReply HugeUserList() {
    TAnswerDocument answer;
    answer.SetStatus("0", "OK");
    const std::string padding(200, 'x');
    // 8388608 / 200 = 41943, plus one gives 41944 records; each carries 200 bytes of padding, so
    // the total passes 8 MiB even before the markup is counted.
    const size_t records = HugePortalAnswerBytes / padding.size() + 1;
    char id[32];
    for (size_t i = 0; i < records; ++i) {
        // Ids are "bulk" followed by seven zero-padded digits, e.g. "bulk0000042"; the 32-byte
        // buffer has ample room.
        std::snprintf(id, sizeof id, "bulk%07zu", i);
        answer.AddRecord(id, padding);
    }
    TPortalReply reply = answer.Reply();
    // Marked as chunked so that the server sends it in pieces without a Content-Length.
    reply.chunked = true;
    return reply;
}

}  // namespace

const std::vector<std::string>& PortalModeNames() {
    // The order must match TPortalMode, since PortalModeByName turns the index straight into the
    // enum value.
    static const std::vector<std::string> names = {"normal",       "down",      "slow", "html",
                                                   "status-error", "no-status", "huge"};
    return names;
}

bool PortalModeByName(const std::string& name, TPortalMode& mode) {
    const std::vector<std::string>& names = PortalModeNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name) continue;
        mode = static_cast<TPortalMode>(i);
        return true;
    }
    return false;
}

TPortalReply AnswerPortalRequest(TPortalMode mode, const std::string& method, const std::string& request,
                                 const std::function<std::vector<TPortalUser>()>& users) {
    // Down, html, status-error and huge answer without looking at the request; slow and no-status
    // go on like normal, because slow's wait happens in the server's handler.
    switch (mode) {
        case pmDown: return {503, "text/plain", "The portal is down for maintenance.\n"};
        case pmHtml:
            return {200, "text/html",
                    "<!DOCTYPE html><html><head><title>Portal</title></head>"
                    "<body><h1>Portal maintenance</h1><p>Please come back later.<br></p></body></html>"};
        case pmStatusError: return Refusal("9", "The portal refuses requests at the moment");
        case pmHuge: return HugeUserList();
        default: break;
    }
    // The method is compared exactly, so any quotes around the SOAPAction value must be removed
    // before this call.
    if (method != PortalUserListMethod) return Refusal("1", "Unknown method: " + method);
    pugi::xml_document requestDocument;
    if (!requestDocument.load_buffer(request.data(), request.size())) return Refusal("2", "The request is not XML");
    const std::string user =
        requestDocument.select_node("/Request/Access/Authentication/@user").attribute().as_string();
    if (user.empty()) return Refusal("3", "The request names no user");

    std::vector<TPortalUser> list;
    try {
        // Users are read only once the request has passed every check; a database error becomes
        // refusal 4, and any other exception goes up to the caller.
        list = users();
    } catch (const EDbError& error) {
        return Refusal("4", std::string("The portal users cannot be read: ") + error.what());
    }
    TAnswerDocument answer;
    // The no-status mode still lists every user; it only leaves out the Status element.
    if (mode != pmNoStatus) answer.SetStatus("0", "OK");
    for (const TPortalUser& portalUser : list) answer.AddRecord(portalUser.id, portalUser.name);
    return answer.Reply();
}

}  // namespace kw
