/*
 * Converts grey pictures to and from JP2 files held entirely in memory. A MemoryStream holds the
 * bytes and a position, and the callbacks that makeStream wires in let OpenJPEG read, write, skip
 * and seek over it as if it were a file. EncodeJpeg2000 copies the picture into a one-component
 * 8-bit OpenJPEG image, asks for one quality layer and compresses into the buffer. DecodeJpeg2000
 * reads the header and data back and copies the first component into a Grayscale8 QImage. The
 * deleter structs let unique_ptr hand each OpenJPEG object to its own destroy call on every
 * return.
 */
#include "jpeg2000.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace kronivo {

namespace {

// A growable buffer OpenJPEG writes into or reads from.
struct MemoryStream {
    QByteArray data;
    qint64 position = 0;
};

OPJ_SIZE_T readStream(void *buffer, OPJ_SIZE_T size, void *user)
{
    auto *m = static_cast<MemoryStream *>(user);
    const qint64 left = m->data.size() - m->position;
    // Returning (OPJ_SIZE_T)-1 is OpenJPEG's end-of-stream signal. Otherwise a short read is
    // allowed: with 10 bytes left and size 4096, 10 is returned.
    if (left <= 0)
        return OPJ_SIZE_T(-1);
    const qint64 n = std::min<qint64>(left, qint64(size));
    std::memcpy(buffer, m->data.constData() + m->position, std::size_t(n));
    m->position += n;
    return OPJ_SIZE_T(n);
}

OPJ_SIZE_T writeStream(void *buffer, OPJ_SIZE_T size, void *user)
{
    auto *m = static_cast<MemoryStream *>(user);
    const qint64 end = m->position + qint64(size);
    // After a seek, a write can land past the current end, so the buffer first grows to the
    // write's end. For example, position 100 and size 50 on a 120-byte buffer grows it to 150.
    if (end > m->data.size())
        m->data.resize(end);
    std::memcpy(m->data.data() + m->position, buffer, size);
    m->position = end;
    return size;
}

OPJ_OFF_T skipStream(OPJ_OFF_T count, void *user)
{
    auto *m = static_cast<MemoryStream *>(user);
    // A backward skip stops at byte 0 and returns the distance actually moved, so skipping -50
    // from position 20 reports -20.
    const qint64 target = std::max<qint64>(0, m->position + count);
    const OPJ_OFF_T moved = target - m->position;
    m->position = target;
    return moved;
}

OPJ_BOOL seekStream(OPJ_OFF_T offset, void *user)
{
    auto *m = static_cast<MemoryStream *>(user);
    if (offset < 0)
        return OPJ_FALSE;
    m->position = offset;
    return OPJ_TRUE;
}

opj_stream_t *makeStream(MemoryStream &memory, bool input)
{
    opj_stream_t *stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE);
    if (!stream)
        return nullptr;
    opj_stream_set_user_data(stream, &memory, nullptr);
    opj_stream_set_user_data_length(stream, OPJ_UINT64(memory.data.size()));
    opj_stream_set_read_function(stream, readStream);
    opj_stream_set_write_function(stream, writeStream);
    opj_stream_set_skip_function(stream, skipStream);
    opj_stream_set_seek_function(stream, seekStream);
    return stream;
}

struct CodecDeleter {
    void operator()(opj_codec_t *c) const { opj_destroy_codec(c); }
};
struct StreamDeleter {
    void operator()(opj_stream_t *s) const { opj_stream_destroy(s); }
};
struct ImageDeleter {
    void operator()(opj_image_t *i) const { opj_image_destroy(i); }
};

} // namespace

QByteArray EncodeJpeg2000(const QImage &source, double rate, QString *error)
{
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull() || grey.width() <= 0 || grey.height() <= 0) {
        *error = QStringLiteral("No picture to encode");
        return {};
    }
    opj_image_cmptparm_t component{};
    component.dx = component.dy = 1;
    component.w = OPJ_UINT32(grey.width());
    component.h = OPJ_UINT32(grey.height());
    component.prec = 8;
    component.sgnd = 0;
    std::unique_ptr<opj_image_t, ImageDeleter> image(opj_image_create(1, &component, OPJ_CLRSPC_GRAY));
    if (!image) {
        *error = QStringLiteral("Out of memory for the JPEG 2000 picture");
        return {};
    }
    image->x1 = component.w;
    image->y1 = component.h;
    // The copy goes row by row because Grayscale8 scanlines can be padded, while OpenJPEG's
    // component data packs exactly w values per row.
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            image->comps[0].data[std::size_t(y) * component.w + std::size_t(x)] = row[x];
    }

    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    // With rate-based allocation the single layer is sized by tcp_rates[0]. A rate of 0.25 becomes
    // a ratio of 4, and a rate of 0 or of 1 and above becomes 0, which encodes losslessly.
    parameters.cp_disto_alloc = 1;
    // OpenJPEG counts the rate as raw size over compressed size.
    parameters.tcp_rates[0] = rate > 0 && rate < 1 ? float(1.0 / rate) : 0.0f;
    // Small pictures cannot carry the default number of resolutions.
    while (parameters.numresolution > 1
           && ((grey.width() >> (parameters.numresolution - 1)) < 1 || (grey.height() >> (parameters.numresolution - 1)) < 1))
        --parameters.numresolution;

    // The loop above lowers numresolution until the smallest level keeps a pixel each way. With 6
    // levels, a 20-pixel width gives 20>>5 = 0, so it drops to 5, where 20>>4 = 1.
    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_compress(OPJ_CODEC_JP2));
    MemoryStream memory;
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(makeStream(memory, false));
    if (!codec || !stream || !opj_setup_encoder(codec.get(), &parameters, image.get())
        || !opj_start_compress(codec.get(), image.get(), stream.get()) || !opj_encode(codec.get(), stream.get())
        || !opj_end_compress(codec.get(), stream.get())) {
        *error = QStringLiteral("The picture could not be encoded as JPEG 2000");
        return {};
    }
    // The stream keeps a pointer to memory as its user data, so it is destroyed before the bytes
    // are returned.
    stream.reset();
    return memory.data;
}

QImage DecodeJpeg2000(const QByteArray &file, QString *error)
{
    MemoryStream memory{file, 0};
    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(OPJ_CODEC_JP2));
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(makeStream(memory, true));
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t *raw = nullptr;
    if (!codec || !stream || !opj_setup_decoder(codec.get(), &parameters) || !opj_read_header(stream.get(), codec.get(), &raw)) {
        // raw is not yet owned by a unique_ptr, so an image that opj_read_header made before
        // failing is freed here.
        if (raw)
            opj_image_destroy(raw);
        *error = QStringLiteral("Not a JPEG 2000 file");
        return {};
    }
    std::unique_ptr<opj_image_t, ImageDeleter> image(raw);
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get())
        || image->numcomps < 1) {
        *error = QStringLiteral("The JPEG 2000 file could not be decoded");
        return {};
    }
    const opj_image_comp_t &c = image->comps[0];
    QImage out(int(c.w), int(c.h), QImage::Format_Grayscale8);
    for (int y = 0; y < out.height(); ++y) {
        uchar *row = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x)
            row[x] = uchar(std::clamp(c.data[std::size_t(y) * c.w + std::size_t(x)], 0, 255));
    }
    return out;
}

} // namespace kronivo
