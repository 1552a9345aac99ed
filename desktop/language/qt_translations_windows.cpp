#include "qt_translations.h"

// gnomone.exe carries them in its resources, since nothing beside it does.
QString QtTranslationsFolder() { return QStringLiteral(":/translations"); }
