// The program's entry point.
#include "app/Main.h"
#include "platform/Forms.h"

#include <QApplication>

int main(int argc, char** argv) {
    return RunScribora(argc, argv);
}
