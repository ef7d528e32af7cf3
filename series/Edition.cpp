/*
 * Finds an edition by its chooser button and joins the backslash paths of its data folder and ini
 * file.
 */
#include "series/Edition.h"

const EditionEntry *editionForButton(int index)
{
    for (const EditionEntry &entry : EditionTable) {
        if (entry.button == index)
            return &entry;
    }
    return nullptr;
}

QString editionDataPath(const QString &programFolder, const EditionEntry &edition)
{
    return programFolder + edition.folderName();
}

QString editionIniPath(const QString &dataPath, const QString &editionCode)
{
    return dataPath + QLatin1Char('\\') + editionCode + QStringLiteral(".ini");
}
