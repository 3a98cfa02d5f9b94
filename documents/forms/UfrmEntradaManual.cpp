#include "documents/forms/UfrmEntradaManual.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UValidacao.h"
#include "core/uHelpers.h"
#include "devices/UBalancaVOZa.h"
#include "devices/forms/UBalancaVOZaQt.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UfrmConfiguracoesLivres.h"
#include "registers/uDtoProduto.h"
#include "sale/records/uCalculo.h"
#include "stock/uEstoque.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

const QString kCorTravadaManual = QStringLiteral("#D7E4F2");  // $F2E4D7

Currency NumeroManual(const QLineEdit* e) { return TStrHelper::ToCurrencyDef(e->text()); }

QString TextoManual(Currency v) { return TCurrencyHelper::ToStr(v); }

Currency Abnt2Manual(Currency v) { return v.RoundABNT(2); }

void EstadoCampoManual(QLineEdit* e, bool editavel) {
  e->setReadOnly(!editavel);
  e->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::NoFocus);
  e->setStyleSheet(editavel ? QString() : QStringLiteral("QLineEdit { background-color: %1; }").arg(kCorTravadaManual));
}

}  // namespace

QString RecusaDeEstoque(const TProdutoDto& p, QSqlDatabase conector) {
  if (!GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), true, conector).toBool())
    return QString();
  if (p.Manufatura != QLatin1String("P")) {
    if (p.Quantidade > p.Estoque())
      return QStringLiteral("Só existem ") + TCurrencyHelper::ToStrF(p.Estoque(), TFloatFormat::ffFixed, 3) +
             QStringLiteral(" unidades disponíveis.");
    return QString();
  }
  if (!ComposicaoTemEstoque(QString::number(p.ID), p.Quantidade))
    return QStringLiteral("A quantidade de composto excede o estoque de materia prima.");
  return QString();
}

std::function<int(TfrmEntradaManual&)>& ExecutarEntradaManual() {
  static std::function<int(TfrmEntradaManual&)> executar = [](TfrmEntradaManual& f) { return f.exec(); };
  return executar;
}

TfrmEntradaManual::TfrmEntradaManual(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEntradaManual"));
  setWindowTitle(QStringLiteral("Adição manual"));
  setModal(true);

  auto* grade = new QGridLayout(this);
  auto linha = [this, grade](int l, const char* rotulo, QLineEdit*& e, const char* nome) {
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
    e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    grade->addWidget(e, l, 1, 1, 3);
  };
  linha(0, "Produto", edtCodProd, "edtCodProd");
  btnProduto = new QPushButton(QStringLiteral(". . ."), this);
  btnProduto->setObjectName(QStringLiteral("btnProduto"));
  grade->addWidget(btnProduto, 0, 4);
  linha(1, "Nome", edtNomeProd, "edtNomeProd");
  linha(2, "Unidade", edtUnidade, "edtUnidade");
  for (QLineEdit* e : {edtCodProd, edtNomeProd, edtUnidade}) e->setReadOnly(true);

  auto* modos = new QHBoxLayout;
  rbSubtotal = new QRadioButton(QStringLiteral("Sub total"), this);
  rbQuantidade = new QRadioButton(QStringLiteral("Quantidad."), this);
  rbValoUnitario = new QRadioButton(QStringLiteral("Valor Und."), this);
  for (QRadioButton* r : {rbSubtotal, rbQuantidade, rbValoUnitario}) modos->addWidget(r);
  grade->addLayout(modos, 3, 0, 1, 5);

  linha(4, "Valor Und.", edtValUn, "edtValUn");
  linha(5, "Quantidade", EdtQuantidade, "EdtQuantidade");
  linha(6, "Sub total", edtSubtotal, "edtSubtotal");
  linha(7, "Acréc. (%)", edtpAcrescimo, "edtpAcrescimo");
  linha(8, "Acréc. ($)", edtvAcrescimo, "edtvAcrescimo");
  linha(9, "Desc. (%)", edtpDesconto, "edtpDesconto");
  linha(10, "Desc. ($)", edtvDesconto, "edtvDesconto");
  linha(11, "Total", edtTotal, "edtTotal");
  edtTotal->setReadOnly(true);
  lblBalanca = new QLabel(this);
  lblBalanca->setObjectName(QStringLiteral("lblBalanca"));
  grade->addWidget(lblBalanca, 12, 0, 1, 5);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  BtnOk = new QPushButton(QStringLiteral("Adicionar"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnOk->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
  botoes->addWidget(BtnOk);
  botoes->addWidget(BtnCancel);
  grade->addLayout(botoes, 13, 0, 1, 5);

  // The number boxes take what is typed by the rule of typed numbers
  // (installed after the screen's own filter, so that it sees the number in
  // its plain form when the box is left or Enter is pressed).
  for (QLineEdit* e : {edtValUn, EdtQuantidade, edtSubtotal, edtpAcrescimo, edtvAcrescimo, edtpDesconto, edtvDesconto}) {
    e->installEventFilter(this);
    EditEx::TornarNumerica(e, e == EdtQuantidade ? 3 : 2, 0, 999999999);
  }
  // The line's quantity: no more than a sale's line holds, and a code read is no quantity.
  EdtQuantidade->setProperty("NomeCampo", QStringLiteral("Quantidade"));
  TCaixaQuantidade::Vigiar(EdtQuantidade, LimiteQuantidade::Venda().Qtde);

  connect(btnProduto, &QPushButton::clicked, this, [this] { btnProdutoClick(); });
  connect(rbSubtotal, &QRadioButton::clicked, this, [this] { rbSubtotalClick(); });
  connect(rbQuantidade, &QRadioButton::clicked, this, [this] { rbQuantidadeClick(); });
  connect(rbValoUnitario, &QRadioButton::clicked, this, [this] { rbValoUnitarioClick(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

  // FormCreate
  for (QLineEdit* e : {edtValUn, EdtQuantidade, edtSubtotal, edtpAcrescimo, edtvAcrescimo, edtpDesconto, edtvDesconto, edtTotal})
    e->setText(QStringLiteral("0"));
  rbSubtotal->setChecked(true);
  fCalcularCampo = TCalcularCampo::ccSubtotal;
  lblBalanca->setVisible(false);
  fEditBalanca = std::make_unique<TEditBalancaQt>(EdtQuantidade);
  fLabelBalanca = std::make_unique<TLabelBalancaQt>(lblBalanca);
}

TfrmEntradaManual::~TfrmEntradaManual() { DesligarBalanca(); }

void TfrmEntradaManual::DesligarBalanca() {
  TBalancaVOZa* b = TBalancaVOZa::GetInstance(false);
  b->SetEdit(nullptr);
  b->SetLabel(nullptr);
}

void TfrmEntradaManual::Erro(const QString& texto, QWidget* foco) {
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
}

void TfrmEntradaManual::btnProdutoClick() {
  TEstoque* estoque = TEstoque::GetInstance(this, Conector);
  estoque->TipoVenda = TipoEmissao == TTipoEmissaoDocumento::CFe || TipoEmissao == TTipoEmissaoDocumento::CF
                           ? TTipoVenda::tvSimples
                           : TTipoVenda::tvNFe;
  bool ok = false;
  const int tabela = TabelaPreco.trimmed().toInt(&ok);
  estoque->IdTabelaPreco = ok ? tabela : -2;
  estoque->ExibirFracionados = true;
  estoque->ExibirRestaurante = true;
  estoque->Arredondar = TipoEmissao == TTipoEmissaoDocumento::CFe && !ChavesPrograma::PostoCombustivel;
  DefinirProduto(estoque->GetSaida(QString()));
}

void TfrmEntradaManual::DefinirProduto(std::unique_ptr<TProdutoDto> produto) {
  if (!produto || produto->ID == 0) return;
  fProduto = std::move(produto);
  fModoPreco = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), 0, Conector).toInt();
  AjustarCampos();
  if (fProduto->Manufatura == QLatin1String("K")) {
    done(1);  // the caller expands the kit
    return;
  }
  edtCodProd->setText(QString::number(fProduto->ID));
  edtNomeProd->setText(fProduto->nome);
  edtUnidade->setText(fProduto->un);
  const TPrecoDto* tabela = fProduto->GetValorVenda(Currency());
  fPreco = tabela ? tabela->Clone() : std::make_unique<TPrecoDto>();
  edtValUn->setText(TCurrencyHelper::ToStrF(fPreco->Valor(), TFloatFormat::ffNumber, 3));
  TBalancaVOZa* balanca = TBalancaVOZa::GetInstance(false);
  if (UnidadeDePeso(fProduto->un) && balanca->GetSituacao() != tsNaoConfigurado) {
    balanca->LerPeso();
    const bool pesou = balanca->GetSituacao() == tsOk;
    EdtQuantidade->setText(pesou ? TextoManual(balanca->GetPeso()) : QStringLiteral("0"));
    lblBalanca->setVisible(!pesou);
    lblBalanca->setText(balanca->GetMensagem());
    balanca->SetEdit(fEditBalanca.get());
    balanca->SetLabel(fLabelBalanca.get());
    TWinControlHelper::SafeSetFocus<QWidget>(EdtQuantidade);
    return;
  }
  EdtQuantidade->setText(QStringLiteral("1"));
  DesligarBalanca();
  TWinControlHelper::SafeSetFocus<QWidget>(EdtQuantidade);
}

void TfrmEntradaManual::Modo(TCalcularCampo modo) {
  fCalcularCampo = modo;
  rbSubtotal->setChecked(modo == TCalcularCampo::ccSubtotal);
  rbQuantidade->setChecked(modo == TCalcularCampo::ccQuantidade);
  rbValoUnitario->setChecked(modo == TCalcularCampo::ccValorUnit);
  AjustarCampos();
}

void TfrmEntradaManual::rbSubtotalClick() { Modo(TCalcularCampo::ccSubtotal); }
void TfrmEntradaManual::rbQuantidadeClick() { Modo(TCalcularCampo::ccQuantidade); }
void TfrmEntradaManual::rbValoUnitarioClick() { Modo(TCalcularCampo::ccValorUnit); }

void TfrmEntradaManual::AjustarCampos() {
  fValorSubtotal = ValorAcrecimo = ValorDesconto = fValorTotal = Currency();
  if (!fProduto) return;
  const bool subtotal = fCalcularCampo == TCalcularCampo::ccSubtotal;
  const bool quantidade = fCalcularCampo == TCalcularCampo::ccQuantidade;
  EstadoCampoManual(edtValUn, AlterarValor && fCalcularCampo != TCalcularCampo::ccValorUnit);
  EstadoCampoManual(EdtQuantidade, !quantidade);
  EstadoCampoManual(edtSubtotal, !subtotal);
  for (QLineEdit* e : {edtpAcrescimo, edtvAcrescimo, edtpDesconto, edtvDesconto}) EstadoCampoManual(e, true);
}

void TfrmEntradaManual::Calcular() {
  if (!fProduto) return;
  if (!fPreco) fPreco = std::make_unique<TPrecoDto>();
  Currency quantidade = NumeroManual(EdtQuantidade);
  if (fModoPreco == int(TModoPreco::mvAtacarejo)) {
    if (const TPrecoDto* faixa = fProduto->GetValorVenda(quantidade)) fPreco = faixa->Clone();
  }
  fValorSubtotal = NumeroManual(edtSubtotal);
  ValorAcrecimo = NumeroManual(edtvAcrescimo);
  ValorDesconto = NumeroManual(edtvDesconto);
  if (quantidade > Currency()) {
    switch (fCalcularCampo) {
      case TCalcularCampo::ccSubtotal:
        fValorSubtotal = fPreco->Valor() * quantidade;
        break;
      case TCalcularCampo::ccQuantidade: {
        if (fPreco->Valor() <= Currency()) {
          // Nothing to divide by: the price comes first.
          fProduto->Quantidade = quantidade;
          return Erro(QStringLiteral("O valor deve ser MAIOR que zero."), edtValUn);
        }
        const double r = fValorSubtotal / fPreco->Valor();
        if (fProduto->Tipo.toUpper() == QLatin1String("C"))
          quantidade = Currency::FromDoubleHalfEven(TCalculo::Truncamento(r, -3)) + Currency::FromRaw(10);
        else
          quantidade = Currency::FromDoubleHalfEven(TCalculo::Arredondamento(r, -3));
        break;
      }
      case TCalcularCampo::ccValorUnit:
        fPreco->SetValor(Currency::FromDoubleHalfEven(TCalculo::Arredondamento(fValorSubtotal / quantidade, -3)));
        break;
    }
    fValorTotal = fValorSubtotal + ValorAcrecimo - ValorDesconto;
    edtValUn->setText(TextoManual(fPreco->Valor()));
    EdtQuantidade->setText(TextoManual(quantidade));
    edtSubtotal->setText(TextoManual(fValorSubtotal));
    edtTotal->setText(TextoManual(fValorTotal));
  }
  fProduto->Quantidade = quantidade;
}

void TfrmEntradaManual::EdtQuantidadeExit() { Calcular(); }

void TfrmEntradaManual::edtValUnExit() {
  // A text that is not a number leaves the price as it was.
  try {
    const Currency digitado = TStrHelper::ToCurrency(edtValUn->text());
    if (fPreco) fPreco->SetValor(digitado);
  } catch (const std::exception&) {
  }
  Calcular();
}

void TfrmEntradaManual::edtpAcrescimoExit() { AcrescimoDesconto(TParcela::pAcrescimo); }
void TfrmEntradaManual::edtvAcrescimoExit() { AcrescimoDesconto(TParcela::vAcrescimo); }
void TfrmEntradaManual::edtpDescontoExit() { AcrescimoDesconto(TParcela::pDesconto); }
void TfrmEntradaManual::edtvDescontoExit() { AcrescimoDesconto(TParcela::vDesconto); }

void TfrmEntradaManual::AcrescimoDesconto(TParcela parcela) {
  if (!fProduto || fValorSubtotal <= Currency()) return;
  const bool acrescimo = parcela == TParcela::pAcrescimo || parcela == TParcela::vAcrescimo;
  QLineEdit* deixado = parcela == TParcela::pAcrescimo   ? edtpAcrescimo
                       : parcela == TParcela::vAcrescimo ? edtvAcrescimo
                       : parcela == TParcela::pDesconto  ? edtpDesconto
                                                         : edtvDesconto;
  Currency t = NumeroManual(deixado);
  const Currency outro = NumeroManual(acrescimo ? edtpDesconto : edtpAcrescimo);
  // A zero typed over the other kind keeps that entry.
  if (outro > Currency() && t == Currency()) return;
  if (t > Currency() && !LiberarSenha()) t = Currency();
  const auto aplicar = [&](Currency valor) {
    TCalcAcrescimoDesconto c;
    c.SetPrincipal(fValorSubtotal);
    switch (parcela) {
      case TParcela::pAcrescimo: c.SetPercentualAcrescimo(valor); break;
      case TParcela::vAcrescimo: c.SetValorAcrescimo(valor); break;
      case TParcela::pDesconto: c.SetPercentualDesconto(valor); break;
      case TParcela::vDesconto: c.SetValorDesconto(valor); break;
    }
    edtpAcrescimo->setText(TextoManual(Abnt2Manual(c.PercentualAcrescimo())));
    edtvAcrescimo->setText(TextoManual(Abnt2Manual(c.ValorAcrescimo())));
    edtpDesconto->setText(TextoManual(Abnt2Manual(c.PercentualDesconto())));
    edtvDesconto->setText(TextoManual(Abnt2Manual(c.ValorDesconto())));
  };
  aplicar(t);
  bool limitado = false;
  if (parcela == TParcela::pDesconto && t > Currency(100)) {
    t = Currency(100);
    limitado = true;
  } else if (parcela == TParcela::vDesconto && t > fValorSubtotal) {
    t = fValorSubtotal;
    limitado = true;
  }
  if (limitado) {
    aplicar(t);
    deixado->setText(TCurrencyHelper::ToStrF(t, TFloatFormat::ffFixed, parcela == TParcela::pDesconto ? 3 : 2));
  }
  Calcular();
}

bool TfrmEntradaManual::LiberarSenha() {
  TSenha senha(Conector);
  senha.SetTitulo(windowTitle());
  senha.SetTexto(QStringLiteral("Digite a senha para liberar a operação."));
  const TReturnBoolean r = senha.ParaDesconto(true);
  if (!r.Value) Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
  return r.Value;
}

void TfrmEntradaManual::BtnOkClick() {
  if (!fProduto || edtCodProd->text().isEmpty() || edtNomeProd->text().isEmpty())
    return Erro(QStringLiteral("Selecione um produto."), btnProduto);
  if (NumeroManual(edtValUn) <= Currency()) return Erro(QStringLiteral("O valor deve ser MAIOR que zero."), edtValUn);
  if (NumeroManual(EdtQuantidade) <= Currency())
    return Erro(QStringLiteral("A quantidade deve ser MAIOR que zero."), EdtQuantidade);
  const QString recusa = RecusaDeEstoque(*fProduto, Conector);
  if (!recusa.isEmpty()) return Erro(recusa, EdtQuantidade);
  done(1);
}

void TfrmEntradaManual::BtnCancelClick() { done(2); }

void TfrmEntradaManual::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (BtnOk->isEnabled()) BtnOk->setFocus();
    Calcular();
    if (fValorTotal >= Currency()) BtnOkClick();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (BtnCancel->isEnabled()) BtnCancel->setFocus();
    BtnCancelClick();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TfrmEntradaManual::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (o == EdtQuantidade || o == edtSubtotal) EdtQuantidadeExit();
    else if (o == edtValUn) edtValUnExit();
    else if (o == edtpAcrescimo) edtpAcrescimoExit();
    else if (o == edtvAcrescimo) edtvAcrescimoExit();
    else if (o == edtpDesconto) edtpDescontoExit();
    else if (o == edtvDesconto) edtvDescontoExit();
  } else if (e->type() == QEvent::KeyPress && o != this) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
      keyPressEvent(k);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
