#pragma once
// pcnLeitorIni: TLeitorIni, the lines of an INI text indexed once for the
// readers of the fiscal INI layouts (NF-e, MDF-e), which ask thousands of
// keys of one text.  Names match without regard to case; of two equal keys
// the later counts; a header with no key line below it is no section; the
// blanks around names and values are dropped; ";" starts a comment line.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TLeitorIni {
 public:
  explicit TLeitorIni(const QStringList& Linhas);

  bool Existe(const QString& Secao) const { return fSecoes.contains(Secao.toLower()); }
  // The value of the key, nullptr when the section or the key is missing.
  const QString* Valor(const QString& Secao, const QString& Chave) const;
  QString Texto(const QString& Secao, const QString& Chave, const QString& Padrao) const {
    const QString* v = Valor(Secao, Chave);
    return v ? *v : Padrao;
  }

 private:
  QHash<QString, QHash<QString, QString>> fSecoes;
};
