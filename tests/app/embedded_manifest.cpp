// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Prints the manifest that Windows reads from a program before it starts it,
// as the program carries it: resource 1 of its manifests.
// Usage: embedded_manifest PROGRAM.exe
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: embedded_manifest PROGRAM.exe\n", stderr);
        return 2;
    }
    const HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    const HRSRC found = program ? FindResourceA(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST) : nullptr;
    const HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    const void* manifest = loaded ? LockResource(loaded) : nullptr;
    if (manifest == nullptr) {
        std::fprintf(stderr, "no manifest in %s\n", argv[1]);
        return 1;
    }
    // The bytes as they are, without the C runtime's line endings.
    _setmode(_fileno(stdout), _O_BINARY);
    const DWORD size = SizeofResource(program, found);
    return std::fwrite(manifest, 1, size, stdout) == size ? 0 : 1;
}
