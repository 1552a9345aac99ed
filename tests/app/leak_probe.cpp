// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The program with two leaks of its own, for checking that the leak check
// still reports our leaks whatever it forgives the system libraries: a
// string that nothing points to, which is definitely lost, and a block that
// only a pointer into its middle reaches, which is possibly lost.
#include "form1.h"

#include <QApplication>

#include <cstdlib>
#include <string>

namespace {

// Volatile, so that the compiler keeps the allocations and the pointer.
void* volatile LostString = nullptr;
char* volatile InsideABlock = nullptr;

[[gnu::noinline]] void LeakAString()
{
    LostString = new std::string(100, 'x');
    LostString = nullptr;
}

[[gnu::noinline]] void LeakABlockReachedOnlyFromInside() { InsideABlock = static_cast<char*>(std::malloc(64)) + 16; }

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    LeakAString();
    LeakABlockReachedOnlyFromInside();
    Form1 form;
    form.show();
    return application.exec();
}
