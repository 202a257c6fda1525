#pragma once

class QImage;
class QPainter;
class QRectF;
class QString;
struct _wmfAPI;

// A device layer of ours for libwmf's metafile player: each drawing step it
// hands over, in its device coordinates, is drawn with QPainter.
namespace platform {

// Given to the library when it is created, as the function that installs
// its device layer.
void MetafileDevice(_wmfAPI* api);

// Where the next play draws: the painter on the picture, which the drawing
// fills. Given a frame in the metafile's own units, the frame fills it,
// placed in the device as the player maps the metafile's window; without
// one, the box of the drawing in the device's units. Nothing is drawn
// without a painter.
void MetafileDrawOn(_wmfAPI* api, QPainter* painter, QImage* image, const QRectF& box,
                    const QRectF* frame);

// The height of the character cell of a face named in a metafile, in
// heights of its characters, as the text is drawn.
double MetafileCellHeight(const QString& face, int weight, bool italic);

}  // namespace platform
