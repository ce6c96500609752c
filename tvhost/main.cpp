// tvhost: plays the interpreter's part for tarvex.dll. Loads the DLL, calls Init with its
// own event callback, then runs a script of one call per line and prints each result.
// "tvhost --help" lists the lines it understands.
#include "tvhost/host.h"

#include <stdio.h>
#include <string.h>

Host g_host;

namespace {

bool AsksForHelp(const char* arg) {
  return strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0 || strcmp(arg, "/?") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Bare, it has nothing to run, and says what it would run; with a DLL alone it reads the
  // standard input, which tests keep open to hold a Wine process.
  if (argc == 1 || AsksForHelp(argv[1])) {
    if (argc > 2) {
      fprintf(stderr, "tvhost: %s takes nothing after it\n%s", argv[1], kUsage);
      return 2;
    }
    PrintHelp(stdout);
    return argc == 1 ? 2 : 0;
  }
  int arg = 1;
  bool callInit = true;
  g_host.callback = CallbackNamed("stdcall");
  for (; arg < argc && argv[arg][0] == '-'; ++arg) {
    if (strcmp(argv[arg], "--no-init") == 0) {
      callInit = false;
    } else if (strcmp(argv[arg], "--callback") == 0) {
      if (arg + 1 >= argc || !CallbackNamed(argv[arg + 1])) {
        fprintf(stderr, "tvhost: --callback takes stdcall, cdecl, fastcall or register%s%s\n",
                arg + 1 < argc ? ", not " : "", arg + 1 < argc ? argv[arg + 1] : "");
        return 2;
      }
      g_host.callback = CallbackNamed(argv[++arg]);
    } else {
      fprintf(stderr, "tvhost: unknown option %s\n%s", argv[arg], kUsage);
      return 2;
    }
  }
  if (arg >= argc) {
    fputs(kUsage, stderr);
    return 2;
  }
  g_host.dllPath = argv[arg++];
  // A mistyped option after the DLL is no script to read.
  if (arg < argc && argv[arg][0] == '-') {
    fprintf(stderr, "tvhost: unknown option %s\n%s", argv[arg], kUsage);
    return 2;
  }
  FILE* script = arg < argc ? fopen(argv[arg], "r") : stdin;
  if (!script) {
    fprintf(stderr, "tvhost: cannot open %s\n", argv[arg]);
    return 2;
  }
  if (!LoadDll()) {
    fprintf(stderr, "tvhost: cannot load %s (%lu)\n", g_host.dllPath.c_str(), GetLastError());
    return 2;
  }
  if (callInit) {
    printf("init -> %s\n", CallInit(g_host.callback).c_str());
    fflush(stdout);
  }
  char buffer[4096];
  while (!g_host.stopped && fgets(buffer, sizeof buffer, script)) {
    ++g_host.lineNumber;
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    RunLine(line);
  }
  if (g_host.stopped) printf("%s\n", g_host.stopMessage.c_str());
  if (script != stdin) fclose(script);
  FreeLibrary(g_host.dll);
  if (g_host.mismatches) printf("%d MISMATCH(ES)\n", g_host.mismatches);
  if (g_host.unknownLine) puts("UNKNOWN LINE(S): tvhost --help lists the lines it knows");
  if (g_host.unsetVariable) puts("UNSET VARIABLE(S): a line named a ${NAME} that is not set, and did not run");
  return g_host.mismatches || g_host.unknownLine || g_host.unsetVariable ? 1 : 0;
}
