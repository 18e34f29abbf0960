// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTemporaryDir>

class BancoFinestra;

// Every feed of the corpus, opened in the real window and saved with no edit, gives the bytes
// that --resave gives, apart from what the window changes on purpose.
class TestSalvataggioCorpus : public QObject {
    Q_OBJECT

public:
    TestSalvataggioCorpus();
    ~TestSalvataggioCorpus() override;

private slots:
    void initTestCase();
    void comeResave_data();
    void comeResave();
    void cleanupTestCase();

private:
    QTemporaryDir m_cartella;
    BancoFinestra* m_banco = nullptr;
    int m_confrontati = 0;
    int m_eseguiti = 0;
    int m_file = 0;
};
