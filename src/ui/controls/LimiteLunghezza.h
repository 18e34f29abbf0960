#pragma once

#include <QValidator>

class QLineEdit;

// The text box's own length limit: the user cannot make the text longer than the limit, by
// typing or pasting, while texts the program sets, and deleting from them, stay free.
class LimiteLunghezza : public QValidator {
    Q_OBJECT

public:
    // Installs itself on the field, which owns it.
    LimiteLunghezza(QLineEdit* campo, int limite);

    State validate(QString& testo, int& posizione) const override;

private:
    QLineEdit* m_campo;
    int m_limite;
};
