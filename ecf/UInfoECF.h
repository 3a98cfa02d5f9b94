#pragma once
// TInfoECF: the identification of the fiscal printer in use, kept in table
// ecf (one row per printer ever connected, found by its manufacture number
// compared exactly: blanks and case count).
//
// BuscarValoresECF reads it from ECFAtual; Gravar writes it (the printer's
// row updated in place, or a new row) and commits; BuscarValoresBD loads a
// row back, its idEcf included.  Gravar and BuscarValoresBD raise
// "TInfoECF.Gravar" / "TInfoECF.BuscarValoresBD", CR and the caught message
// ("Número de fabricação não encontrado." when no row matches).

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TAbstractECF;

class TInfoECF {
 public:
  explicit TInfoECF(QSqlDatabase conexao);

  void Clear();
  // From the printer (ECFAtual when none is given): the first seven reads
  // raise, the installation date, time and letter are read when they can be.
  void BuscarValoresECF(TAbstractECF* ecf = nullptr);
  void Gravar();
  void BuscarValoresBD(const QString& NumFabricacao);

  QString NumFabricacao;
  QString VersaoSB;
  QDate DataInstalacaoSB;
  int NumECF = 0;
  QTime HoraInstalacaoSB;
  QString Modelo;
  QString Marca;
  QString LetraMFAdicional;
  QString Tipo;
  QString IdentNacional;
  std::int64_t ID = 0;

 private:
  QSqlDatabase fConexao;
};

// The printer's identification of the run (null until the start sequence made it).
extern std::unique_ptr<TInfoECF> InfoECFAtual;
