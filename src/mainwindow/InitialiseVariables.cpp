#include "mainwindow/InitialiseVariables.h"

namespace tarvik {

void InitialiseVariables(App&) {}

}  // namespace tarvik
