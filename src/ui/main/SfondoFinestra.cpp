// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/SfondoFinestra.h"

#include "platform/qzUtilita.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QPainter>

SfondoFinestra::SfondoFinestra(QWidget* area, QPixmap immagine)
    : QObject(area), m_immagine(std::move(immagine)) {
    setObjectName(QStringLiteral("Sfondo"));
    area->installEventFilter(this);
    area->update();
}

void SfondoFinestra::ImpostaSfondo(QWidget* form) {
    ImpostaSfondo(form, QCoreApplication::applicationDirPath());
}

void SfondoFinestra::ImpostaSfondo(QWidget* form, const QString& cartella) {
    QString percorso = cartella;
    const QString base = qzUtilita().AggiungiSepDir(percorso);
    QString file = base + QStringLiteral("sfondo.bmp");
    if (!QFileInfo::exists(file)) {
        file = base + QStringLiteral("sfondo.jpg");
        if (!QFileInfo::exists(file)) {
            return;
        }
    }
    QPixmap immagine;
    if (!immagine.load(file)) {
        return;
    }
    auto* finestra = qobject_cast<QMainWindow*>(form);
    QWidget* area = finestra != nullptr && finestra->centralWidget() != nullptr
                        ? finestra->centralWidget()
                        : form;
    new SfondoFinestra(area, std::move(immagine));
}

bool SfondoFinestra::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::Paint) {
        // Drawn before the area paints itself, so the controls stay in front.
        QPainter pittore(static_cast<QWidget*>(oggetto));
        pittore.drawPixmap(0, 0, m_immagine);
    }
    return QObject::eventFilter(oggetto, evento);
}
