/*
 * ServerLog copies the current writer under WriterMutex and calls it outside the lock, so
 * SetServerLog can swap writers meanwhile; with no writer set, LogToStderr writes.
 */
#include "appserver/ServerLog.h"

#include <iostream>
#include <mutex>

#include "platform/core/SysUtils.h"

namespace kw {

namespace {

std::mutex& WriterMutex() {
    static std::mutex mutex;
    return mutex;
}

TServerLog& Writer() {
    static TServerLog writer;
    return writer;
}

}  // namespace

void LogToStderr(const std::string& text) {
    static std::mutex mutex;
    // The line is built before locking, so the lock covers only the write and keeps lines whole.
    std::string line = "[" + FormatDateTime("yyyy/mm/dd hh:nn:ss:zzz", Now()) + "] " + text + "\n";
    std::lock_guard<std::mutex> lock(mutex);
    std::cerr << line << std::flush;
}

void ServerLog(const std::string& text) {
    TServerLog writer;
    {
        std::lock_guard<std::mutex> lock(WriterMutex());
        writer = Writer();
    }
    if (writer)
        writer(text);
    else
        LogToStderr(text);
}

void SetServerLog(TServerLog log) {
    std::lock_guard<std::mutex> lock(WriterMutex());
    Writer() = std::move(log);
}

}  // namespace kw
