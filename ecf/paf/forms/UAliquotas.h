#pragma once
// The printer's tax rates: the list "Lista de Aliquotas" over the data
// module's shared query of table aliquotas (ordered by ordem) and its record
// form "Ficha de Alíquota".  Opening the list with the printer connected and
// the table empty offers at once to load the printer's rates; "Buscar
// Aliquotas" offers it on request.  The record form chooses the rate's CFOP
// among the exit CFOPs ("- Selecione um CFOP" for none).

#include "registers/forms/URegistrosBase.h"

#include <memory>

class TComboBoxEx2;
class TDBEditEx;
class TImpressoraFiscal;

class TlstAliquotas : public TlstSimples {
  Q_OBJECT
 public:
  TlstAliquotas(TQuery* consulta, QSqlDatabase conexao);
  ~TlstAliquotas() override;

  QPushButton* btnBuscaAliquotas = nullptr;

  void FormShow() override;
  void btnBuscaAliquotasClick();

 private:
  std::unique_ptr<TImpressoraFiscal> fImpressora;
  bool fVerificada = false;
};

class TfchAliquotas : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchAliquotas(TDataSource* fonte);

  TDBEditEx* dbeCodigo = nullptr;
  TDBEditEx* dbeDescricao = nullptr;
  TComboBoxEx2* cbCfop = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};
