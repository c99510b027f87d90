/*
 * Hands the shell a new controller built by the class registered in DLLControllerClass.
 */
#include "module/DLLFunc.h"

#include "platform/core/Exception.h"

namespace kw {

TDLLControllerClass DLLControllerClass = nullptr;

extern "C" TDLLBaseController* GetController() {
    if (!DLLControllerClass) throw Exception("KWT DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
    return DLLControllerClass();
}

}  // namespace kw
