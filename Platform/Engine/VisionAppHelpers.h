#pragma once
// Small engine helpers used during start-up.

class VBaseAppHelpers {
public:
    // The application directory: in this build the client root, that is the
    // directory the process was started in.
    static const char* GetApplicationDir();
    // Replaces the application directory (tests run clients in other roots).
    static void SetApplicationDir(const char* path);
};

class VisionAppHelpers {
public:
    // Makes the application directory current.
    static bool MakeEXEDirCurrent();
    static bool CheckShaderCompatibility(int major, int minor);
};

class VDiskFileStreamCacheManager {
public:
    static void SetReadCacheSize(unsigned bytes);
    static unsigned GetReadCacheSize();
};
