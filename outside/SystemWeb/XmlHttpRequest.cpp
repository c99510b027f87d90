// "Msxml2.XMLHTTP": an HTTP request made in the caller's thread.
//   open(method, address[, asynchronous[, user[, password]]]) sets it up;
//   send([body]) makes it and raises when no answer came (no connection,
//   time-out, a malformed address); "status", "statusText" and
//   "responseText" then tell the answer, "readyState" 4.
// Only synchronous requests are made: asynchronous = true is refused.
#include <curl/curl.h>

#include <memory>

#include "platform/core/Automation.h"
#include "platform/core/SysUtils.h"

namespace kw {

namespace {

constexpr const char* ClassName = "Msxml2.XMLHTTP";
constexpr long ConnectTimeoutSeconds = 10;
constexpr long RequestTimeoutSeconds = 60;
// 64 << 20 is 67,108,864 bytes.
constexpr size_t MaxAnswerBytes = 64u << 20;

size_t AppendAnswer(char* data, size_t size, size_t count, void* target) {
    auto* answer = static_cast<std::string*>(target);
    // Returning less than offered makes curl_easy_perform fail with a write error, which Send
    // raises.
    if (answer->size() + size * count > MaxAnswerBytes) return 0;  // curl ends the transfer
    answer->append(data, size * count);
    return size * count;
}

class TXmlHttpRequest : public DispatchObject {
public:
    TXmlHttpRequest() : DispatchObject(ClassName) {
        AddMethod("open", [this](Args& args) {
            RequireArgs("open", args, 2);
            // A missing or false third argument is accepted.
            if (args.size() > 2 && args[2].toBool())
                throw EOleError("open: only synchronous requests are supported");
            // Upper-casing lets "get" or "Head" choose the right branch in Send.
            method_ = UpperCase(VarToStr(args[0]));
            address_ = VarToStr(args[1]);
            user_ = args.size() > 3 ? VarToStr(args[3]) : "";
            password_ = args.size() > 4 ? VarToStr(args[4]) : "";
            // Opening clears the previous answer. readyState 1 marks the request as opened, which
            // Send requires.
            status_ = 0;
            answer_.clear();
            readyState_ = 1;
            return Variant();
        });
        AddMethod("send", [this](Args& args) {
            Send(args.empty() ? std::string() : VarToStr(args[0]));
            return Variant();
        });
        AddProperty("status", [this] { return Variant(static_cast<int>(status_)); });
        AddProperty("statusText", [this] { return Variant(statusText_); });
        AddProperty("responseText", [this] { return Variant(answer_); });
        AddProperty("readyState", [this] { return Variant(readyState_); });
    }

private:
    void Send(const std::string& body) {
        // readyState_ is 0 only before the first open. After a send it stays 4, so calling send
        // again repeats the same request.
        if (readyState_ == 0) throw EOleError("send: the request was not opened");
        // A new handle is made for each send, so nothing carries over between requests.
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        if (!curl) throw EOleError("send: no HTTP session could be made");
        char reason[CURL_ERROR_SIZE] = "";
        curl_easy_setopt(curl.get(), CURLOPT_URL, address_.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, reason);
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        // Redirects are followed, and status reports the last answer.
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, RequestTimeoutSeconds);
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        // Credentials are set only when a user name was given; the password may be empty.
        if (!user_.empty()) {
            curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user_.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password_.c_str());
        }
        // NOBODY makes a HEAD request that does not wait for a body. GET needs no option because
        // it is curl's default.
        if (method_ == "HEAD") {
            curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
        } else if (method_ != "GET") {
            curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, method_.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        }
        answer_.clear();
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendAnswer);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer_);
        const CURLcode result = curl_easy_perform(curl.get());
        // Only transport failures raise. An HTTP error such as 404 returns normally with status
        // set.
        if (result != CURLE_OK)
            throw EOleError("send: " + std::string(*reason ? reason : curl_easy_strerror(result)) + " (" +
                            method_ + " " + address_ + ")");
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status_);
        // 204 gives "OK", and 404 gives "HTTP 404".
        statusText_ = status_ >= 200 && status_ < 300 ? "OK" : "HTTP " + std::to_string(status_);
        readyState_ = 4;
    }

    std::string method_, address_, user_, password_, answer_, statusText_;
    long status_ = 0;
    // 0 means not opened, 1 opened, 4 answered. A send that raises leaves readyState 1, and
    // responseText may then hold part of an answer.
    int readyState_ = 0;
};

AutoClassRegistrar registrar(ClassName,
                             [] { return std::static_pointer_cast<AutoObject>(std::make_shared<TXmlHttpRequest>()); });

}  // namespace

}  // namespace kw
