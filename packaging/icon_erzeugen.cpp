#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QTextStream>

// Turns the logo into the square PNG icon that the desktop entry shows:
// icon_erzeugen LOGO GROESSE ICON.png
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    bool zahl = false;
    const int groesse = argumente.size() == 4 ? argumente.at(2).toInt(&zahl) : 0;
    if (!zahl || groesse <= 0) {
        QTextStream(stderr) << "Aufruf: icon_erzeugen LOGO GROESSE ICON.png" << Qt::endl;
        return 2;
    }
    QImageReader leser(argumente.at(1));
    QImage bild = leser.read();
    if (bild.isNull()) {
        QTextStream(stderr) << argumente.at(1) << ": " << leser.errorString() << Qt::endl;
        return 1;
    }
    if (bild.width() != bild.height()) {
        QTextStream(stderr) << argumente.at(1) << ": nicht quadratisch (" << bild.width() << "x"
                            << bild.height() << ")" << Qt::endl;
        return 1;
    }
    bild = bild.convertToFormat(QImage::Format_ARGB32);
    if (bild.width() != groesse)
        bild = bild.scaled(groesse, groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QSaveFile datei(argumente.at(3));
    if (!datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "PNG") || !datei.commit()) {
        QTextStream(stderr) << argumente.at(3) << ": " << datei.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}
