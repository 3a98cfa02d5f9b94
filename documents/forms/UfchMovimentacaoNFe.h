#pragma once
// TfchMovimentacaoNFe ("Ficha do item"): one line of the movement open in
// TfmdMovimentacaoNFe, on the data module's item query (the movement's
// current row is the header).  The product comes from the stock resolver
// (a kit becomes one line per component on exits), the CFOP list follows
// the counterpart's state, the situation codes decide which tax boxes are
// open, and the bases and values are computed on exits (typed from the
// supplier's document on entries).  "Salvar" checks the line, the stock of
// exits and the serial numbers, and posts the line with its serial numbers
// into the movement's unit of work: nothing is committed before the
// movement's own "Salvar".

#include "shell/forms/UfchBase.h"

#include "voza/base/Currency.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <memory>

class QLabel;
class QTabWidget;
class QTableWidget;
class TComboBoxEx2;
class TConsultasDM1;
class TDBEditEx;
class TProdutoDto;
class TQuery;

class TfchMovimentacaoNFe : public TfchBase {
  Q_OBJECT
 public:
  TfchMovimentacaoNFe(TConsultasDM1* consultas, QSqlDatabase conexao);
  ~TfchMovimentacaoNFe() override;

  // One serial number of the line's product; Chk: it leaves with this movement.
  struct TNumSerie {
    QString NumSerie;
    bool Chk = false;
  };

  // ---- Components ----
  TDBEditEx* dbeNome = nullptr;
  TDBEditEx* dbEdtQtde = nullptr;
  TDBEditEx* dbEdtValorUn = nullptr;
  QPushButton* btnProduto = nullptr;
  TComboBoxEx2 *cbOrigem = nullptr, *cbCFOP = nullptr, *cbEstoque = nullptr, *cbCST_ICMS = nullptr,
               *cbCST_IPI = nullptr, *cbCST_PIS = nullptr, *cbCST_COFINS = nullptr, *cbTanque = nullptr;
  QLabel *lbCST_ICMS = nullptr, *lbpICMS = nullptr, *lbvICMS = nullptr, *lbTanque = nullptr;
  QTabWidget* pcItem = nullptr;
  QWidget *tsVeiculos = nullptr, *tsMedicamentos = nullptr, *tsCombustiveis = nullptr, *tsNumSerie = nullptr,
          *tsInfAdicionais = nullptr;
  QTableWidget* DBGridEx1 = nullptr;
  // The box of a column of the line ("bcICMS"); null when the form has none.
  TDBEditEx* Caixa(const QString& coluna) const { return fCaixas.value(coluna); }

  // ---- State ----
  std::unique_ptr<TProdutoDto> Produto;
  bool bInserirNumSerie = false;
  QList<TNumSerie> cdsNumSerie;

  // ---- Handlers ----
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void BtnOkClick(QObject* Sender) override;
  void btnProdutoClick();
  void dbeNomeExit();
  void cbCFOPChange();
  void cbCST_ICMSChange();
  void cbCST_IPIChange();
  void cbCST_PISChange();
  void cbCST_COFINSChange();
  // Leaving an amount box (the column it edits).
  void SaidaDaCaixa(const QString& coluna);

  // ---- Operations ----
  void CalcularImpostosItem();
  bool ValidarItem();
  bool ConferirEstoqueItem();
  void CarregarNumerosSerie(const QString& idMovimentacao, const QString& idProduto);
  bool ConferirQtdeNumerosSerie();
  void AtualizarInfCplNumerosSerie();
  void AjustarAbaCombustivel();
  void AjustarImportacao();

 private:
  TQuery& I() const { return *ZQMestre; }
  TQuery& M() const;
  QString Item(const char* campo) const;
  QString Cab(const char* campo) const;
  Currency Valor(const char* campo) const;
  void Definir(const char* campo, const QVariant& valor);
  void CampoMoeda(const char* campo, Currency valor);
  bool Entrada() const;
  bool ConfigNFe(const char* chave) const;
  void HabilitarPorCST(TComboBoxEx2* lista, std::initializer_list<std::pair<const char*, int>> caixas);
  void PreencherDoProduto(const TProdutoDto& p);
  void SelecionarCodigos();
  bool CampoObrigatorioVazio(const char* coluna, const QString& dica);
  QString ConflitoNumerosSerie();
  void GravarNumerosSerie();
  void MostrarNumerosSerie();
  void Informar(const QString& texto, QWidget* foco);
  void Erro(const QString& texto, QWidget* foco = nullptr);

  TConsultasDM1* fConsultas = nullptr;
  QSqlDatabase fConexao;
  QMap<QString, TDBEditEx*> fCaixas;
  QList<QWidget*> fImportacao;
  bool fAbrindo = false;
};
