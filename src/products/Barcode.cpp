/*
 * Builds barcodes with zint. Encode picks the symbology from the text's first character, encodes
 * the text and, when asked, also renders it into zint's RGB bitmap. Ean128Text reads the readable
 * text zint builds, and RenderEan128 copies the bitmap into a QImage. The unique_ptr with its
 * deleter frees each symbol when it leaves scope.
 */
#include "products/Barcode.h"

#include <zint.h>

#include <memory>

namespace products {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// A symbol set up for the text: GS1-128 for bracketed or parenthesised GS1 data, else
// Code 128. Null when the text cannot be encoded.
Symbol Encode(const QString& text, bool render, int scale, int barHeight) {
    // Blank text, e.g. only spaces, is never handed to zint.
    if (text.trimmed().isEmpty()) return nullptr;
    Symbol s(ZBarcode_Create());
    if (!s) return nullptr;
    const QByteArray data = text.toUtf8();
    if (text.startsWith(QLatin1Char('['))) {
        s->symbology = BARCODE_GS1_128;
        // Square brackets mark the application identifiers; parentheses also need GS1PARENS_MODE.
        s->input_mode = GS1_MODE;
    } else if (text.startsWith(QLatin1Char('('))) {
        s->symbology = BARCODE_GS1_128;
        s->input_mode = GS1_MODE | GS1PARENS_MODE;
    } else {
        s->symbology = BARCODE_CODE128;
        s->input_mode = UNICODE_MODE;
    }
    // Asks zint for the readable text under the bars.
    s->show_hrt = 1;
    if (render) {
        s->scale = static_cast<float>(scale) / 2.0f;  // zint's raster X-dimension is 2 pixels
        s->height = static_cast<float>(barHeight);
        s->whitespace_width = 10;
    }
    // Encoding alone fills the symbol's text; rendering also builds the bitmap, here without
    // rotation.
    const int rc =
        render ? ZBarcode_Encode_and_Buffer(
                     s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<int>(data.size()), 0)
               : ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                 static_cast<int>(data.size()));
    // zint's warnings lie below ZINT_ERROR and still give a symbol.
    if (rc >= ZINT_ERROR) return nullptr;
    return s;
}

}  // namespace

QString Ean128Text(const QString& productCode) {
    const QString code = productCode.trimmed();
    // Scale and height matter only when rendering.
    Symbol s = Encode(code, false, 1, 1);
    if (!s) return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(s->text)).trimmed();
}

QImage RenderEan128(const QString& eanText, int scale, int barHeight) {
    Symbol s = Encode(eanText.trimmed(), true, scale, barHeight);
    if (!s || !s->bitmap || s->bitmap_width <= 0 || s->bitmap_height <= 0) return QImage();
    // RGB888 holds 3 bytes per pixel, so a row is 3 × width bytes; e.g. 120 pixels wide gives 360.
    const QImage view(s->bitmap, s->bitmap_width, s->bitmap_height, 3 * s->bitmap_width,
                      QImage::Format_RGB888);
    return view.copy();  // the bitmap goes with the symbol
}

}  // namespace products
