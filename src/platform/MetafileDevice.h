#pragma once

class QImage;
class QPainter;
class QString;
struct _wmfAPI;

// A device layer of ours for libwmf's metafile player: each drawing step it
// hands over, in its device coordinates, is drawn with QPainter.
namespace platform {

// Given to the library when it is created, as the function that installs
// its device layer.
void MetafileDevice(_wmfAPI* api);

// Where the next play draws: the painter, set to map the device's units to
// the picture's pixels, and the picture under it. Nothing is drawn without.
void MetafileDrawOn(_wmfAPI* api, QPainter* painter, QImage* image);

// The height of the character cell of a face named in a metafile, in
// heights of its characters, as the text is drawn.
double MetafileCellHeight(const QString& face, int weight, bool italic);

}  // namespace platform
