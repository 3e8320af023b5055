#pragma once
// Where the tests find the source tree, the build tree, the sample client
// root and their helper programs. The places are compiled into one support
// file only (TestPaths.cpp), so every other test object is the same in every
// clone of the repository and the compiler cache serves them all.
namespace qmtest {

const char* SourceDir();
const char* BinaryDir();
// The sample client root: this program's own copy of the build's one, made
// on first use and removed at the end.
const char* SampleRoot();
// Puts the copy's saved files back as the sample has them: UserData holds
// nothing saved, General.ini is the sample's own.
void ResetSampleRootSaves();
const char* IdleProgram();
const char* CrashProgram();
// The loopback server's program (qm_loopback_server).
const char* LoopbackProgram();

// The place followed by rest ("/Table"), kept for the life of the program.
const char* InSourceDir(const char* rest);
const char* InBinaryDir(const char* rest);
const char* InSampleRoot(const char* rest);

}  // namespace qmtest

#define QM_SOURCE_DIR (::qmtest::SourceDir())
#define QM_BINARY_DIR (::qmtest::BinaryDir())
#define QM_SAMPLE_ROOT (::qmtest::SampleRoot())
#define QM_IDLE_PROGRAM (::qmtest::IdleProgram())
#define QM_CRASH_PROGRAM (::qmtest::CrashProgram())
#define QM_LOOPBACK_PROGRAM (::qmtest::LoopbackProgram())
