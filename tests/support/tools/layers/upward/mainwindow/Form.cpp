#include "Local.h"
#include "app/AppServices.h"
#include "settings/CustomiseForms.h"
#include "ui/Form1Input.h"

#include <QMainWindow>
