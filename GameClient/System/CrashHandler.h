#pragma once
// Crash reports. Installed while the program loads: a fault signal (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP) or an uncaught exception runs the
// crash routine on the thread's alternate stack. It writes a dump, a system
// report and the log history into the client root, starts the reporter
// program "DumpReport.exe" of the client root with its start word, hands it
// the CrashHandOffRecord through its standard input, and ends the process by
// the signal. SIGINT and SIGTERM stay the normal quit.
//
// Everything the routine needs that allocates, loads, or depends on the
// locale or a code page is prepared at install; the routine itself only
// uses calls that are safe in a signal handler.
#include <cstdint>

// Installs the handler for the application tag ("Application" when null or
// empty) once: deletes the tag's crash files older than 5 days, reads the
// reporter's settings from "Deployment.ini", prepares the system figures and
// the routine, and sets the handlers. Later calls do nothing.
void InstallCrashHandler(const char* applicationTag);
bool IsCrashHandlerInstalled();
// Deletes, in the client root, this tag's crash files whose last change is
// more than `days` days old.
void DeleteOldCrashFiles(int days);
// The same for a given directory and tag; returns how many were deleted.
// Only regular files named "<tag>_..." with a crash file's ending count.
int DeleteOldCrashFiles(const char* directory, const char* tag, int days);
// Puts back every handler that another module replaced after install, with a
// log line each; returns how many were put back. Start-up calls it once the
// engine's plug-ins have started.
int CheckCrashHandlers();

// What the routine does besides its files: puts back the accessibility keys
// and the mouse speed that start-up saved (without writing the user's
// profile). Exposed for tests.
void RestoreSystemSettingsAfterCrash();

// The exception code a signal maps to (the stack-overflow and uncaught-
// exception cases are told by the flags).
std::uint32_t MapSignalToExceptionCode(int signal, int code, bool nearStackPointer, bool uncaughtException);
