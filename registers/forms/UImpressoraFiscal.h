#pragma once
// The station's fiscal printer as the registers reach it: the main window's
// live printer; a screen opened without the main window gets one made
// through Integracoes().CriarECF for the station's printer setting, kept for
// the life of this object.  Without either there is no printer: the
// connection check fails as a disconnected printer does.

#include <QtSql/QSqlDatabase>

#include <memory>

class IInicioECF;

class TImpressoraFiscal {
 public:
  explicit TImpressoraFiscal(QSqlDatabase conexao);
  ~TImpressoraFiscal();
  TImpressoraFiscal(const TImpressoraFiscal&) = delete;
  TImpressoraFiscal& operator=(const TImpressoraFiscal&) = delete;

  // Null when the station has no printer.
  IInicioECF* ECF();
  // The station's settings name a fiscal printer (or the main window has
  // one): a station without one is never asked about it.
  bool Configurada();
  // The printer's own check (its message when it fails); without a printer,
  // "A ECF NÃO esta conectada." titled "PAF-ECF" and false.
  bool ChecaConexao();

 private:
  QSqlDatabase fConexao;
  std::unique_ptr<IInicioECF> fPropria;
  bool fProcurada = false;
};
