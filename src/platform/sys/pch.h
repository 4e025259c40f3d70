#pragma once
// Precompiled header: the Qt headers nearly every unit includes.
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#endif
