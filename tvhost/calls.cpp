// Loading the DLL, calling its exports, and the callback it raises events through.
#include "tvhost/host.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Prints the event and runs its handler lines inside the callback, as the interpreter does.
void HandleEvent(const char* name) {
  printf("%*sevent %s\n", 2 * g_host.depth, "", Quote(name).c_str());
  fflush(stdout);
  ++g_host.eventCount;
  g_host.eventsSeen += (g_host.eventsSeen.empty() ? "" : " ") + Quote(name);
  ++g_host.depth;
  for (size_t i = 0; i < g_host.handlers.size() && !g_host.stopped; ++i)
    if (g_host.handlers[i].event == name) RunLine(g_host.handlers[i].line);
  --g_host.depth;
}

// The same callback in each calling convention a host might compile it with.
void __stdcall OnEventStdcall(const char* name) { HandleEvent(name); }
void __cdecl OnEventCdecl(const char* name) { HandleEvent(name); }
void __fastcall OnEventFastcall(const char* name) { HandleEvent(name); }
// Delphi's register convention: the first argument in EAX.
void __attribute__((regparm(1))) OnEventRegister(const char* name) { HandleEvent(name); }

struct Convention {
  const char* name;
  EventCallback callback;
};

const Convention kConventions[] = {
    {"stdcall", OnEventStdcall},
    {"cdecl", reinterpret_cast<EventCallback>(OnEventCdecl)},
    {"fastcall", reinterpret_cast<EventCallback>(OnEventFastcall)},
    {"register", reinterpret_cast<EventCallback>(OnEventRegister)},
};

template <typename F>
F Export(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(g_host.dll, name)));
}

}  // namespace

EventCallback CallbackNamed(const char* convention) {
  for (const Convention& c : kConventions)
    if (strcmp(c.name, convention) == 0) return c.callback;
  return nullptr;
}

std::string CallInit(EventCallback callback) {
  int32_t slots = -1, size = -1;
  const char* name = g_host.init(0, callback, 0, &slots, &size);
  char text[64];
  snprintf(text, sizeof text, " %d %d", static_cast<int>(slots), static_cast<int>(size));
  return (name ? Quote(name) : std::string("<null>")) + text;
}

bool LoadDll() {
  g_host.dll = LoadLibraryA(g_host.dllPath.c_str());
  if (!g_host.dll) return false;
  g_host.init = Export<InitProc>("Init");
  g_host.commandProc = Export<CommandProcType>("CommandProc");
  g_host.funcProc = Export<FuncProcType>("FuncProc");
  g_host.statProc = Export<StatProcType>("StatProc");
  return g_host.init && g_host.commandProc && g_host.funcProc && g_host.statProc;
}

std::string CallCommand(std::vector<char> block) {
  g_host.lastBlock = block;
  const int32_t result = g_host.commandProc(g_host.lastBlock.data());
  return std::to_string(result);
}

std::string CallFunction(std::vector<char> block) {
  g_host.lastBlock = block;
  const char* text = g_host.funcProc(g_host.lastBlock.data());
  const int32_t status = g_host.statProc();
  // Later lines can pass the text on as ${TVRESULT}.
  SetVariable("TVRESULT", text ? text : "");
  return (text ? Quote(text) : std::string("<null>")) + " " + std::to_string(status);
}
