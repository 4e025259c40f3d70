#pragma once
// The parts of this folder's forms: a widget made with its component name, so tests find it.
#include <QString>

namespace rix::processing
{

template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

template <class W> W* named(W* w, const char* name)
{
    return named(w, QString::fromUtf8(name));
}

} // namespace rix::processing
