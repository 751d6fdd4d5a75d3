// Renders the skin pictures listed in a manifest into PNG files.
//
//   sw_skin_render MANIFEST SVG_FOLDER OUTPUT_FOLDER
//
// Manifest lines (blank lines and lines starting with '#' are skipped):
//   set NAME = key=value; key=value            a named set of template values
//   OUTPUT | SOURCE | WIDTHxHEIGHT | values     one picture
// SOURCE is an SVG template in SVG_FOLDER, whose ${key} fields are replaced by the values
// (a value list may name sets as @NAME; later values win), or shadow:up|down|left|right
// for a window shadow drawn in code. Each picture is written twice: OUTPUT at its size, and
// OUTPUT with "@2x" before ".png" at twice its size, for screens scaled to 200%. Exits 1 with
// a message on the first fault.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

using Values = QMap<QString, QString>;

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "sw_skin_render: %s\n", qPrintable(message));
    std::exit(1);
}

// The soft shadow beside one edge of a window: alpha falls off with the distance from the
// window's rectangle, which lies just outside the picture on the given side.
QImage drawShadow(const QString& side, const QSize& size, int reach, int cutAtEnd)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const double maxAlpha = 96.0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double dx = 0, dy = 0;
            if (side == "up" || side == "down") {
                dx = std::max({0.0, reach - px, px - (size.width() - reach)});
                dy = side == "up" ? size.height() - py : py;
            } else {
                if (y >= size.height() - cutAtEnd) {
                    continue;
                }
                dx = side == "left" ? size.width() - px : px;
            }
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance >= reach) {
                continue;
            }
            const double falloff = 1.0 - distance / reach;
            const int alpha = int(std::lround(maxAlpha * falloff * falloff));
            image.setPixelColor(x, y, QColor(20, 32, 48, alpha));
        }
    }
    return image;
}

QImage renderSvg(const QString& templatePath, const Values& values, const QSize& size)
{
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail("cannot read " + templatePath);
    }
    QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression field(QStringLiteral("\\$\\{([A-Za-z0-9_]+)\\}"));
    QString filled;
    qsizetype last = 0;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString key = match.captured(1);
        if (!values.contains(key)) {
            fail(templatePath + ": no value for ${" + key + "}");
        }
        filled += text.mid(last, match.capturedStart() - last) + values.value(key);
        last = match.capturedEnd();
    }
    filled += text.mid(last);
    QSvgRenderer renderer(filled.toUtf8());
    if (!renderer.isValid()) {
        fail(templatePath + ": not a valid SVG after filling in the values");
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

Values parseValues(const QString& text, const QMap<QString, Values>& sets, int lineNumber)
{
    Values values;
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (item.isEmpty()) {
            continue;
        }
        if (item.startsWith('@')) {
            const QString name = item.mid(1);
            if (!sets.contains(name)) {
                fail(QStringLiteral("line %1: unknown set @%2").arg(lineNumber).arg(name));
            }
            const Values set = sets.value(name);
            for (auto it = set.begin(); it != set.end(); ++it) {
                values[it.key()] = it.value();
            }
            continue;
        }
        const qsizetype equals = item.indexOf('=');
        if (equals <= 0) {
            fail(QStringLiteral("line %1: expected key=value, got '%2'").arg(lineNumber).arg(item));
        }
        values[item.left(equals).trimmed()] = item.mid(equals + 1).trimmed();
    }
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        fail("usage: sw_skin_render MANIFEST SVG_FOLDER OUTPUT_FOLDER");
    }
    const QString svgFolder = QString::fromLocal8Bit(argv[2]);
    const QDir output(QString::fromLocal8Bit(argv[3]));
    QFile manifest(QString::fromLocal8Bit(argv[1]));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail("cannot read the manifest");
    }

    QMap<QString, Values> sets;
    QTextStream in(&manifest);
    int lineNumber = 0, written = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith(QLatin1String("set "))) {
            const qsizetype equals = line.indexOf('=');
            if (equals < 0) {
                fail(QStringLiteral("line %1: expected 'set NAME = values'").arg(lineNumber));
            }
            sets[line.mid(4, equals - 4).trimmed()]
                = parseValues(line.mid(equals + 1), sets, lineNumber);
            continue;
        }
        const QStringList fields = line.split('|');
        if (fields.size() < 3 || fields.size() > 4) {
            fail(QStringLiteral("line %1: expected OUTPUT | SOURCE | SIZE | values")
                     .arg(lineNumber));
        }
        const QString target = fields[0].trimmed();
        const QString source = fields[1].trimmed();
        const QStringList dimensions = fields[2].trimmed().split('x');
        const QSize size(dimensions.value(0).toInt(), dimensions.value(1).toInt());
        if (size.isEmpty()) {
            fail(QStringLiteral("line %1: bad size").arg(lineNumber));
        }
        const Values values = parseValues(fields.value(3), sets, lineNumber);

        for (const int scale : {1, 2}) {
            QImage image;
            if (source.startsWith(QLatin1String("shadow:"))) {
                image = drawShadow(source.mid(7), size * scale,
                    values.value("reach", "24").toInt() * scale,
                    values.value("cut", "0").toInt() * scale);
            } else {
                image = renderSvg(svgFolder + '/' + source, values, size * scale);
            }

            QString path = output.filePath(target);
            if (scale == 2 && path.endsWith(QLatin1String(".png"))) {
                path = path.chopped(4) + QStringLiteral("@2x.png");
            }
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (!image.save(path, "PNG")) {
                fail("cannot write " + path);
            }
            ++written;
        }
    }
    std::printf("sw_skin_render: %d pictures\n", written);
    return 0;
}
