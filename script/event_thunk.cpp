// The host's calling convention for its event callback is not documented. A cdecl callback
// called as stdcall leaves its argument on the stack; a register (Delphi) or fastcall one
// reads it from a register that holds anything. So the name goes on the stack and into EAX,
// EDX and ECX, and the stack pointer is kept in EBX, which every convention preserves, and
// put back after the call, whoever was meant to pop the argument.
#include "script/event_thunk.h"

// Naked, so the compiler keeps the section and symbol bookkeeping and adds no frame; not
// local, so the compiler cannot pass its arguments in registers instead.
extern "C" __attribute__((naked)) void __cdecl TarvexCallEventThunk(HostEventCallback, const char*) {
  asm("pushl %ebx\n"
      "movl %esp, %ebx\n"  // 0: the caller's EBX, 4: return address, 8: callback, 12: name
      "movl 12(%ebx), %eax\n"
      "movl %eax, %edx\n"
      "movl %eax, %ecx\n"
      "pushl %eax\n"
      "call *8(%ebx)\n"
      "movl %ebx, %esp\n"
      "popl %ebx\n"
      "ret\n");
}

void CallHostEvent(HostEventCallback callback, const char* name) { TarvexCallEventThunk(callback, name); }
