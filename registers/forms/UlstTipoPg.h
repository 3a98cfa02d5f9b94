#pragma once
// TlstTipoPg: the list "Lista de Formas de Pagamento".  When shown it checks
// the fiscal printer and, connected with the table empty, loads the
// printer's payment methods; "Buscar Formas de Pgto." loads them on request
// (codes already present stay as they are).

#include "registers/forms/URegistrosBase.h"

class TImpressoraFiscal;

class TlstTipoPg : public TlstSimples {
  Q_OBJECT
 public:
  TlstTipoPg(TQuery* consulta, QSqlDatabase conexao);
  ~TlstTipoPg() override;

  QPushButton* btnBuscarFormas = nullptr;

  void FormShow() override;
  void btnBuscarFormasClick();

 private:
  void CarregarDaImpressora();
  std::unique_ptr<TImpressoraFiscal> fImpressora;
  bool fVerificada = false;  // the printer is checked once, when the list opens
};
