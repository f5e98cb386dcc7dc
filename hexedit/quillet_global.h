#pragma once

#include <QtCore/qglobal.h>

// Classes of the control library are exported from libQuillet and imported by its users.
#if defined(QUILLET_LIBRARY)
#define QUILLET_EXPORT Q_DECL_EXPORT
#else
#define QUILLET_EXPORT Q_DECL_IMPORT
#endif
