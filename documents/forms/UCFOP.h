#pragma once
// The CFOPs: the list "Lista de CFOPs" over the data module's CFOP query with
// its search "Busca", and the record form "Ficha CFOP" with the code's nature
// of operation, whether it moves stock, and its default taxes (the CST lists
// of its direction, the rates each CST lets the user type, the revenue
// natures of PIS and COFINS).

#include "registers/Blo/Impostos.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QLabel;
class QPushButton;

class TlstCFOP : public TlstBase {
  Q_OBJECT
 public:
  TlstCFOP(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchCFOP : public TfchBase {
  Q_OBJECT
 public:
  TfchCFOP(TDataSource* fonte, QSqlDatabase conexao);
  ~TfchCFOP() override;

  TDBEditEx* DBENumRegCfop = nullptr;
  TComboBoxEx2* cbNatOp = nullptr;
  TComboBoxEx2* DBRadioGroup1 = nullptr;
  TDBEditEx* DBEditEx2 = nullptr;
  TComboBoxEx2 *cbCstICMS = nullptr, *cbCstPIS = nullptr, *cbCstCOFINS = nullptr, *cbCstIPI = nullptr;
  TComboBoxEx2 *cbNatCreditoEstPIS = nullptr, *cbNatContribuicaoEstPIS = nullptr;
  TComboBoxEx2 *cbNatCreditoEstCOFINS = nullptr, *cbNatContribuicaoEstCOFINS = nullptr;
  TDBEditEx *edtpReducao = nullptr, *edtpICMS = nullptr, *edtpReducaoST = nullptr, *edtpAgregST = nullptr,
            *edtpICMSST = nullptr, *edtpPIS = nullptr, *edtpCOFINS = nullptr, *edtpIPI = nullptr;
  TDBEditEx *edtCodPIS = nullptr, *edtNatPIS = nullptr, *edtCodCOFINS = nullptr, *edtNatCOFINS = nullptr;
  QPushButton *btnPIS = nullptr, *btnCofins = nullptr, *BitBtn1 = nullptr;
  QLabel* lbpICMS = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void BtnOkClick(QObject* Sender) override;
  void BitBtn1Click();
  void btnPISClick();
  void btnCofinsClick();
  void cbCstICMSChange();
  void cbCstPISChange();
  void cbCstCOFINSChange();
  void cbCstIPIChange();

  // The form's default-tax record (none until one is read or saved).
  Dto::Impostos::TImpostosDto* Imposto() const { return fImpostos ? fImpostos->Registro() : nullptr; }

 private:
  QString Codigo() const;
  bool Entrada() const;
  void Habilitar(TDBEditEx* caixa, bool sim);
  void NaturezaReceita(TComboBoxEx2* cst, TDBEditEx* codigo, TDBEditEx* natureza);

  QSqlDatabase fConexao;
  std::unique_ptr<Blo::Impostos::TImpostosBlo> fImpostos;
  std::unique_ptr<Dto::Impostos::TImpostosDto> fImposto;
};
