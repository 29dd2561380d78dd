#include "app/Program.h"
#include "app/Signals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // Once the ports are closed: a second signal during the close, whatever it
    // came in, ends the program with its own code.
    return tarvik::ExitCode(tarvik::RunProgram(qapp, QApplication::arguments()));
}
