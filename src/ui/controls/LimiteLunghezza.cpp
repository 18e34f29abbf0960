#include "ui/controls/LimiteLunghezza.h"

#include <QLineEdit>

LimiteLunghezza::LimiteLunghezza(QLineEdit* campo, int limite)
    : QValidator(campo), m_campo(campo), m_limite(limite) {
    campo->setValidator(this);
}

QValidator::State LimiteLunghezza::validate(QString& testo, int& posizione) const {
    Q_UNUSED(posizione);
    const bool allunga = testo.size() > m_campo->text().size();
    return allunga && testo.size() > m_limite ? Invalid : Acceptable;
}
