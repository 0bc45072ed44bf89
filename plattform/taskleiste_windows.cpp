// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskleiste.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

#include <windows.h>
#include <propidl.h>
#include <propsys.h>
#include <shellapi.h>
#include <shobjidl.h>

namespace {

// The shell's System.AppUserModel keys (propkey.h), without instantiating all of its GUIDs.
constexpr GUID appUserModel{0x9f4c2855, 0x9f79, 0x4b39, {0xa8, 0xd0, 0xe1, 0xd4, 0x2d, 0xe1, 0xd5, 0xf3}};
constexpr PROPERTYKEY kennung{appUserModel, 5};
constexpr PROPERTYKEY befehl{appUserModel, 2};
constexpr PROPERTYKEY befehlName{appUserModel, 4};
constexpr PROPERTYKEY befehlSymbol{appUserModel, 3};

const QString kennungText = QStringLiteral("Notenspiegel.Notenspiegel");

bool setze(IPropertyStore *werte, const PROPERTYKEY &schluessel, const QString &text)
{
    PROPVARIANT wert{};
    wert.vt = VT_LPWSTR;
    // SetValue copies the string.
    wert.pwszVal = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(text.utf16()));
    return SUCCEEDED(werte->SetValue(schluessel, wert));
}

// Marks a window once, in its show event: that comes before the window reaches the screen, and
// the shell groups and pins a window by what it has when it first appears.
class Taskleistenmelder : public QObject
{
public:
    Taskleistenmelder(const QString &starter, QObject *eltern) : QObject(eltern), starter(starter) {}

    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !objekt->isWidgetType())
            return false;
        auto *fenster = static_cast<QWidget *>(objekt);
        if (fenster->windowType() != Qt::Window || fenster->property("taskleiste").toBool())
            return false;
        fenster->setProperty("taskleiste", true);
        IPropertyStore *werte = nullptr;
        if (FAILED(SHGetPropertyStoreForWindow(reinterpret_cast<HWND>(fenster->winId()), IID_IPropertyStore,
                                               reinterpret_cast<void **>(&werte)))
            || !werte)
            return false;
        // The command goes only with its name; an ID without the command is the plain program.
        if (setze(werte, befehl, u'"' + QDir::toNativeSeparators(starter) + u'"') && setze(werte, befehlName, QStringLiteral("Notenspiegel")))
            setze(werte, befehlSymbol, QDir::toNativeSeparators(starter) + QStringLiteral(",-1"));
        setze(werte, kennung, kennungText);
        werte->Commit();
        werte->Release();
        return false;
    }

private:
    QString starter;
};

} // namespace

void meldeFensterBeiTaskleisteAn(QApplication &app)
{
    const QString starter = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("notenspiegel-starten.exe"));
    if (QFileInfo(starter).isFile())
        app.installEventFilter(new Taskleistenmelder(starter, &app));
}
