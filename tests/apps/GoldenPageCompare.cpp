// Compares the gallery's headless pages with the committed references.
//
//   golden-page-compare <reference dir> <pages dir> <difference dir>
//
// Every <page>.png of the references must have a page of the same name and size whose
// pixels all lie within the tolerance, and every page must have a reference. A pixel
// differs when one of its channels (red, green, blue, alpha) differs by more than
// Tolerance levels of 255: Qt's raster engine may blend text and gradients through other
// instructions on another processor, which moves a channel by a level or two, never more.
//
// For each page that fails, <difference dir> gets <page>.diff.png (the reference faded,
// the differing pixels in red) and <page>.actual.png (the page as rendered). Exit status
// 0 when every page matches, 1 otherwise; 2 for bad arguments.
//
// With ZEL_GOLDEN_REFRESH=1 in the environment the pages become the references instead
// (references of pages that are gone are removed): scripts/refresh-golden-pages.sh runs
// the test that way, so the references are made in exactly the test's surroundings.
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Tolerance = 2;

bool Close(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= Tolerance && std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= Tolerance;
}

// The number of differing pixels; `diff` shows them in red over the faded reference.
long Compare(const QImage& reference, const QImage& actual, QImage& diff)
{
    diff = QImage(reference.size(), QImage::Format_ARGB32);
    long count = 0;
    for (int y = 0; y < reference.height(); ++y) {
        const auto* r = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < reference.width(); ++x) {
            if (Close(r[x], a[x])) {
                const int grey = 192 + qGray(r[x]) / 4;
                d[x] = qRgb(grey, grey, grey);
            } else {
                d[x] = qRgb(255, 0, 0);
                ++count;
            }
        }
    }
    return count;
}

QImage Load(const QString& path)
{
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <reference dir> <pages dir> <difference dir>\n", argv[0]);
        return 2;
    }

    QCoreApplication app(argc, argv); // PNG reading needs no window system
    const QDir references(QString::fromLocal8Bit(argv[1]));
    const QDir pages(QString::fromLocal8Bit(argv[2]));
    const QString differences = QString::fromLocal8Bit(argv[3]);
    const QStringList png{"*.png"};

    const char* refresh = std::getenv("ZEL_GOLDEN_REFRESH");
    if (refresh && std::string(refresh) == "1") {
        QDir().mkpath(references.path());
        for (const QString& name : references.entryList(png, QDir::Files, QDir::Name))
            if (!pages.exists(name))
                QFile::remove(references.filePath(name));
        int copied = 0;
        for (const QString& name : pages.entryList(png, QDir::Files, QDir::Name)) {
            QFile::remove(references.filePath(name));
            if (!QFile::copy(pages.filePath(name), references.filePath(name))) {
                std::printf("FAIL %s: could not be copied to %s\n", name.toLocal8Bit().constData(),
                            references.path().toLocal8Bit().constData());
                return 1;
            }
            ++copied;
        }
        std::printf("%d references written to %s\n", copied, references.path().toLocal8Bit().constData());
        return 0;
    }

    int failed = 0;
    int compared = 0;
    for (const QString& name : references.entryList(png, QDir::Files, QDir::Name)) {
        ++compared;
        const QImage reference = Load(references.filePath(name));
        const QImage actual = Load(pages.filePath(name));
        const QByteArray page = name.toLocal8Bit();
        if (actual.isNull()) {
            std::printf("FAIL %s: the gallery wrote no such page\n", page.constData());
            ++failed;
            continue;
        }
        QDir().mkpath(differences);
        const QString base = QDir(differences).filePath(name.chopped(4));
        if (reference.size() != actual.size()) {
            std::printf("FAIL %s: %d x %d, the reference is %d x %d (page in %s.actual.png)\n", page.constData(),
                        actual.width(), actual.height(), reference.width(), reference.height(),
                        base.toLocal8Bit().constData());
            actual.save(base + ".actual.png");
            ++failed;
            continue;
        }
        QImage diff;
        const long count = Compare(reference, actual, diff);
        if (count > 0) {
            std::printf("FAIL %s: %ld pixels differ by more than %d levels (%s.diff.png, %s.actual.png)\n",
                        page.constData(), count, Tolerance, base.toLocal8Bit().constData(),
                        base.toLocal8Bit().constData());
            diff.save(base + ".diff.png");
            actual.save(base + ".actual.png");
            ++failed;
        }
    }
    for (const QString& name : pages.entryList(png, QDir::Files, QDir::Name)) {
        if (!references.exists(name)) {
            std::printf("FAIL %s: a page without a reference\n", name.toLocal8Bit().constData());
            ++failed;
        }
    }
    if (failed > 0)
        std::printf("%d of the gallery's pages differ from the references; after an intended change run "
                    "bash scripts/refresh-golden-pages.sh and commit the pictures\n",
                    failed);
    else
        std::printf("%d pages match their references\n", compared);
    return failed > 0 ? 1 : 0;
}
