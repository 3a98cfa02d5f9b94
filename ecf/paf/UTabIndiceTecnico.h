#pragma once
// TTabIndiceTecnico: the table of technical indices of production, the
// products the store makes (tpManufatura "P") with the components and
// quantities of one unit, as the text file "TAB INDICE TECNICO
// PRODUCAO.txt" (single-byte text, CR LF after every line).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TInfoECF;

class TTabIndiceTecnico {
 public:
  TTabIndiceTecnico(QSqlDatabase conexao, const TInfoECF& infoECF) : fConexao(conexao), fInfoECF(infoECF) {}
  // Builds and writes the file in diretorio (ending with "/"); its name.
  QString Salvar(const QString& diretorio);
  const QStringList& Linhas() const { return fLinhas; }

 private:
  QSqlDatabase fConexao;
  const TInfoECF& fInfoECF;
  QStringList fLinhas;
};
