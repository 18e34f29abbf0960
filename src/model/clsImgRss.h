// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The channel image. Modificato tells whether any field was ever given a different value:
// since the record is always made fresh and then filled, it means "the feed has an image".
class clsImgRss {
public:
    bool Modificato() const { return m_modificato; }

    const QString& sTitle() const { return m_sTitle; }
    void setSTitle(const QString& valore);
    const QString& sUrl() const { return m_sUrl; }
    void setSUrl(const QString& valore);
    const QString& sLink() const { return m_sLink; }
    void setSLink(const QString& valore);
    qint32 nWidth() const { return m_nWidth; }
    void setNWidth(qint32 valore);
    qint32 nHeight() const { return m_nHeight; }
    void setNHeight(qint32 valore);

    bool operator==(const clsImgRss&) const = default;

private:
    void setModificato(bool valore) { m_modificato = valore; }

    QString m_sTitle;
    QString m_sUrl;
    QString m_sLink;
    qint32 m_nWidth = 0;
    qint32 m_nHeight = 0;
    bool m_modificato = false;
};
