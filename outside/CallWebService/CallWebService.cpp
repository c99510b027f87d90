/*
 * Posts a request text to a web service with libcurl and stores the answer in a file, reporting
 * any failure through a per-thread error text. CallWebServiceFx checks its arguments and converts
 * the request to UTF-8. Post then sends it with a time limit, a cap on the answer size and a
 * no-proxy list that always includes the loopback names. Only an answer with a 2xx status is
 * converted back and handed to WriteAnswerFile, which writes beside the target and renames onto
 * it. lastError is cleared at the start of each call and set by whichever step fails first.
 */
#include "outside/CallWebService/CallWebService.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/CodePage.h"

namespace {

constexpr long DefaultTimeoutMs = 30000;
constexpr long DefaultConnectTimeoutMs = 10000;

// thread_local so that each calling thread reads only the reason for its own last call, even while
// other threads are posting.
thread_local std::string lastError;

// The answer as it arrives; arrival stops once it would pass the limit.
struct TAnswer {
    std::string bytes;
    bool tooLarge = false;
};

// A libcurl write callback. It checks before it appends, so bytes never exceeds
// CallWebServiceMaxAnswerBytes (4,194,304). With 4,190,000 bytes held, a 16,384-byte chunk would
// make 4,206,384, so tooLarge is set instead.
size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<TAnswer*>(user);
    const size_t length = size * count;
    if (answer->bytes.size() + length > CallWebServiceMaxAnswerBytes) {
        answer->tooLarge = true;
        return 0;  // fewer bytes than offered ends the transfer
    }
    answer->bytes.append(data, length);
    return length;
}

// strtol yields 0 for text that is not a number. An unset, empty, "abc", zero or negative setting
// therefore falls back to 30000 ms, while "5000" gives 5000 ms.
long TimeoutMs() {
    const char* setting = std::getenv("KWT_WEBSERVICE_TIMEOUT_MS");
    const long value = setting ? std::strtol(setting, nullptr, 10) : 0;
    return value > 0 ? value : DefaultTimeoutMs;
}

// Loopback services are reached directly whatever proxy the environment
// names; other hosts follow the environment's proxy settings.
std::string NoProxyList() {
    // The lower-case variable wins when both are set.
    const char* fromEnvironment = std::getenv("no_proxy");
    if (!fromEnvironment) fromEnvironment = std::getenv("NO_PROXY");
    std::string list = fromEnvironment ? fromEnvironment : "";
    return list + (list.empty() ? "" : ",") + "localhost,127.0.0.1,::1";
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    // call_once runs the global set-up exactly once per process, even when several threads enter
    // Post together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Posts the request; true with the answer, or false with lastError set.
bool Post(const std::string& address, const std::string& method, const std::string& body, std::string& answerText) {
    InitialiseCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        lastError = "the HTTP client could not be set up";
        return false;
    }
    curl_slist* headerList = nullptr;
    headerList = curl_slist_append(headerList, "Content-Type: text/xml; charset=UTF-8");
    headerList = curl_slist_append(headerList, ("SOAPAction: \"" + method + "\"").c_str());
    // An empty "Expect:" header stops curl from sending "Expect: 100-continue" with larger bodies
    // and then waiting for the server's go-ahead.
    headerList = curl_slist_append(headerList, "Expect:");
    // The header list must outlive curl_easy_perform, so it is owned here until Post returns.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, &curl_slist_free_all);

    const long timeout = TimeoutMs();
    const std::string noProxy = NoProxyList();
    // Zero-initialised, so an empty first byte afterwards means curl left no detail and the
    // generic code text is used instead.
    char errorText[CURL_ERROR_SIZE] = {};
    TAnswer answer;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // curl reads the body from the caller's string without copying it, and that string lives
    // through perform. Giving the size explicitly means embedded NUL bytes are sent too.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // Keeps curl from using signals for its timeouts, which matters when several threads post at
    // once.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // The connect limit is the shorter of the two. A setting of 4000 gives 4000 for both limits;
    // with no setting the limits are 10000 and 30000.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeout, DefaultConnectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout);
    // Refuses early when the server announces a larger length. CollectAnswer catches answers that
    // announce no length.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(CallWebServiceMaxAnswerBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(handle);
    // tooLarge is tested first because the callback's 0 makes perform report a generic write
    // error, which would otherwise hide the real reason.
    if (answer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        lastError =
            "the answer is larger than " + std::to_string(CallWebServiceMaxAnswerBytes) + " bytes and was refused";
        return false;
    }
    if (result != CURLE_OK) {
        lastError = *errorText ? errorText : curl_easy_strerror(result);
        return false;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 3xx answer fails here just like a 4xx or 5xx answer.
    if (status < 200 || status > 299) {
        lastError = "the service answered HTTP status " + std::to_string(status);
        return false;
    }
    answerText = std::move(answer.bytes);
    return true;
}

// Written beside the target and renamed onto it, so that the file appears
// only with the whole answer in it.
bool WriteAnswerFile(const std::string& fileName, const std::string& text) {
    // Any .part file left from an earlier attempt is truncated and reused.
    const std::string partName = fileName + ".part";
    {
        std::ofstream out(partName, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // If the flush or the rename fails, the block ends and closes the stream before the
        // partial file is removed.
        if (out.flush() && std::rename(partName.c_str(), fileName.c_str()) == 0) return true;
    }
    std::remove(partName.c_str());
    lastError = "the answer could not be written to " + fileName;
    return false;
}

}  // namespace

extern "C" {

void CallWebServiceFx(const char* address, const char* method, const char* request, const char* responseFile) {
    lastError.clear();
    // A null method or request is treated as empty, but the address and the answer file must both
    // be non-empty.
    if (!address || !*address || !responseFile || !*responseFile) {
        lastError = "no service address or no answer file was given";
        return;
    }
    const std::string body = kw::CodePageToUtf8(request ? request : "", 0);
    std::string answer;
    if (!Post(address, method ? method : "", body, answer)) return;
    // The result is not checked here; a write failure shows only through lastError.
    WriteAnswerFile(responseFile, kw::Utf8ToCodePage(answer, 0));
}

const char* CallWebServiceLastError() { return lastError.c_str(); }
}
