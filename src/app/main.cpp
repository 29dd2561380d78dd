#include "app/Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    return tarvik::RunProgram(qapp, QApplication::arguments());
}
