#pragma once

#include <QString>

// What the system says when a file cannot be made, opened or locked, told
// in French, and whether a folder's file system takes locks at all.
namespace platform {

// Why a file cannot be made or locked (errno err), in words that follow
// "ne peut pas être créé : " or "ne peut pas être verrouillé : ".
QString Pourquoi(int err);

// The reason given for a file system that takes no lock.
QString SansVerrous();
// True when err is a file system's refusal of every lock (not a lock held
// by another program).
bool VerrousRefuses(int err);

// Asks the file system of that file for a lock, and lets it go at once:
// 0 when it takes locks (a lock that another program holds says so too),
// else the errno of its refusal or of the opening.
int EssayerVerrou(const QString& fichier);

}  // namespace platform
