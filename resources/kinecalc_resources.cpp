#include "kinecalc_resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitResourcesOnce() { Q_INIT_RESOURCE(kinecalc_resources); }

void InitKinecalcResources() { InitResourcesOnce(); }
