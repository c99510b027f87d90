// The web-service library "CallWebService": posts a request text to a web
// service over HTTP and writes the service's answer into a file.
//
// The request goes as the body of a POST to the service address, with the
// content type "text/xml; charset=UTF-8" and the method named in the
// "SOAPAction" header. Texts cross this interface in the system code page
// (platform/core/CodePage.h) and travel as UTF-8: the request is converted
// before it is sent and the answer after it arrives.
//
// The answer file is written only after a whole answer with an HTTP success
// status arrived; any failure leaves no file, and CallWebServiceLastError
// says why. Limits: the whole call must end within 30 s, or within
// KWT_WEBSERVICE_TIMEOUT_MS milliseconds where that is set, and the
// connection must be made within 10 s or that shorter limit; an answer
// beyond CallWebServiceMaxAnswerBytes is refused.
#pragma once

#include <cstddef>

inline constexpr size_t CallWebServiceMaxAnswerBytes = 4 * 1024 * 1024;

extern "C" {
// address: "http://host:port/path"; method: the service's method name;
// request: the request text; responseFile: the file that receives the answer.
void CallWebServiceFx(const char* address, const char* method, const char* request, const char* responseFile);
// The reason the calling thread's last call wrote no answer ("" after a
// call that did). Valid until that thread's next call.
const char* CallWebServiceLastError();
}
