#include "ecf/paf/forms/UfrmCupomAutomatico.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "ecf/UInfoECF.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "finance/accounts/UFinanceiro.h"
#include "registers/uDtoPreco.h"
#include "shell/UConfig.h"
#include "registers/uDtoProduto.h"
#include "sale/records/uDtoFormaPgto.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QShowEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// The ICMS codes whose rate, base and value the coupon's item records.
bool ICMSCalculadoCupomAut(const QString& cst) {
  bool ok = false;
  const int n = cst.trimmed().toInt(&ok);
  if (!ok) return false;
  static const int codigos[] = {0, 10, 20, 51, 70, 90, 101, 102, 201, 202, 900};
  for (int c : codigos)
    if (c == n) return true;
  return false;
}

QString DecimalCupomAut(Currency v, int casas) { return v.ToString(casas).replace(QLatin1Char(','), QLatin1Char('.')); }

QLineEdit* SombreadoCupomAut(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QLatin1String(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
  e->setPalette(p);
  return e;
}

void ExecutarCupomAut(QSqlQuery& q) {
  if (!q.exec()) throw Exception(q.lastError().text());
}

}  // namespace

TfrmCupomAutomatico::TfrmCupomAutomatico(QWidget* pai, QSqlDatabase conexao) : QDialog(pai), fConexao(conexao) {
  setObjectName(QStringLiteral("frmCupomAutomatico"));
  setWindowTitle(QStringLiteral("Cupom Automático"));
  auto* v = new QVBoxLayout(this);
  pnlDados = new QWidget(this);
  pnlDados->setObjectName(QStringLiteral("pnlDados"));
  auto* f = new QFormLayout(pnlDados);
  edtCodProd = SombreadoCupomAut(pnlDados, "edtCodProd");
  btnProduto = new QPushButton(QStringLiteral(". . ."), pnlDados);
  btnProduto->setObjectName(QStringLiteral("btnProduto"));
  btnProduto->setAutoDefault(false);
  auto* linhaProd = new QHBoxLayout;
  linhaProd->addWidget(edtCodProd);
  linhaProd->addWidget(btnProduto);
  f->addRow(QStringLiteral("Produto"), linhaProd);
  edtNomeProd = SombreadoCupomAut(pnlDados, "edtNomeProd");
  f->addRow(QStringLiteral("Descrição"), edtNomeProd);
  edtUnidade = SombreadoCupomAut(pnlDados, "edtUnidade");
  f->addRow(QStringLiteral("Unidade"), edtUnidade);
  edtAliquota = SombreadoCupomAut(pnlDados, "edtAliquota");
  f->addRow(QStringLiteral("Alíquota"), edtAliquota);
  edtValUn = new QLineEdit(QStringLiteral("0"), pnlDados);
  edtValUn->setObjectName(QStringLiteral("edtValUn"));
  edtValUn->setProperty("NomeCampo", QStringLiteral("Valor unitário"));
  EditEx::TornarNumerica(edtValUn, 3, 0, 999999999);
  f->addRow(QStringLiteral("Val. Un."), edtValUn);
  cbEstoque = new QComboBox(pnlDados);
  cbEstoque->setObjectName(QStringLiteral("cbEstoque"));
  f->addRow(QStringLiteral("Local de Estoque"), cbEstoque);
  cbFormaPgto = new QComboBox(pnlDados);
  cbFormaPgto->setObjectName(QStringLiteral("cbFormaPgto"));
  f->addRow(QStringLiteral("Forma de Pagamento"), cbFormaPgto);
  seQtde = new QSpinBox(pnlDados);
  EditEx::TornarInteira(seQtde);
  seQtde->setObjectName(QStringLiteral("seQtde"));
  seQtde->setRange(1, 100);
  seQtde->setValue(1);
  f->addRow(QStringLiteral("Qtde. de Cupons"), seQtde);
  edtTotal = SombreadoCupomAut(pnlDados, "edtTotal");
  edtTotal->setText(QStringLiteral("0"));
  f->addRow(QStringLiteral("Total"), edtTotal);
  v->addWidget(pnlDados);
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setValue(0);
  v->addWidget(Gauge1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnEmitir = new QPushButton(QStringLiteral("Emitir"), this);
  btnEmitir->setObjectName(QStringLiteral("btnEmitir"));
  btnEmitir->setAutoDefault(false);
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  btnSair->setAutoDefault(false);
  botoes->addWidget(btnEmitir);
  botoes->addWidget(btnSair);
  v->addLayout(botoes);

  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });
  connect(btnEmitir, &QPushButton::clicked, this, [this] { btnEmitirClick(); });
  connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
  connect(edtValUn, &QLineEdit::editingFinished, this, [this] { AtualizarTotal(); });
  connect(seQtde, &QSpinBox::valueChanged, this, [this] { AtualizarTotal(); });

  EscolherProduto = [this]() -> std::unique_ptr<TProdutoDto> {
    TEstoque* estoque = TEstoque::GetInstance(this, fConexao);
    estoque->TipoVenda = TTipoVenda::tvSimples;
    estoque->IdOperacao = -1;
    return estoque->GetSaida(QString());
  };
  Pausa = [](int ms) {
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
  };
}

TfrmCupomAutomatico::~TfrmCupomAutomatico() = default;

void TfrmCupomAutomatico::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormBase::Protegido([this] { FormShow(); });
}

void TfrmCupomAutomatico::FormShow() {
  // The user's rights, before anything is chosen: a denied box or button stays off.
  FormBase::AplicarDireitos(this);
  const QStringList estoques = ListaCodigoDescricao(
      fConexao, QStringLiteral("SELECT idEstoque, descricao FROM estoque WHERE status = 'A' ORDER BY idEstoque"),
      QStringLiteral("idEstoque"), QStringLiteral("descricao"), QString(), false);
  cbEstoque->clear();
  cbEstoque->addItems(estoques);
  const QString padrao =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idEstoquePadraoVenda"), QString(), fConexao).toString();
  cbEstoque->setCurrentIndex(IndiceDoCodigo(estoques, padrao, -1, false));
  cbFormaPgto->clear();
  cbFormaPgto->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM tipo_pg ORDER BY codTipoPg"),
                                             QStringLiteral("codTipoPg"), QStringLiteral("descricao"), QString(), false));
  cbFormaPgto->setCurrentIndex(cbFormaPgto->count() > 0 ? 0 : -1);
  btnProdutoClick();
}

void TfrmCupomAutomatico::btnProdutoClick() {
  try {
    std::unique_ptr<TProdutoDto> p = EscolherProduto ? EscolherProduto() : nullptr;
    if (p && p->ID != 0) UsarProduto(std::move(p));
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("Erro em btnProdutoClick:\r") + MensagemDe(e));
  }
}

void TfrmCupomAutomatico::UsarProduto(std::unique_ptr<TProdutoDto> produto) {
  fProduto = std::move(produto);
  if (!fProduto) return;
  edtCodProd->setText(QString::number(fProduto->ID));
  edtNomeProd->setText(fProduto->nome);
  edtUnidade->setText(fProduto->un);
  edtAliquota->setText(fProduto->CodAliquota);
  const TPrecoDto* preco = fProduto->GetValorVenda(Currency());
  edtValUn->setText((preco ? preco->Valor() : Currency()).ToString(3).replace(QLatin1Char('.'), QLatin1Char(',')));
  AtualizarTotal();
}

void TfrmCupomAutomatico::AtualizarTotal() {
  bool ok = false;
  // Read as the box shows it ("2.5" is two and a half).
  QString t = edtValUn->text().trimmed();
  QString normal;
  if (TStrHelper::NumeroDigitado(t, normal)) t = normal;
  valUn = t.isEmpty() ? Currency() : Currency::FromString(t, &ok);
  if (!ok) valUn = Currency();
  edtTotal->setText((valUn * std::int64_t(seQtde->value())).ToString(2));
}

bool TfrmCupomAutomatico::eventFilter(QObject* obj, QEvent* ev) {
  return QDialog::eventFilter(obj, ev);
}

void TfrmCupomAutomatico::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    btnSair->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TfrmCupomAutomatico::btnSairClick() {
  if (btnSair->isEnabled()) reject();
}

void TfrmCupomAutomatico::Habilitar(bool sim) {
  btnEmitir->setEnabled(sim);
  btnSair->setEnabled(sim);
  pnlDados->setEnabled(sim);
}

bool TfrmCupomAutomatico::Verificar() {
  const QString caption = windowTitle();
  if (!fProduto || fProduto->ID == 0) {
    Mensagem(QStringLiteral("Produto não selecionado."), caption, MB::OK | MB::ICONERROR);
    return false;
  }
  if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaVenda"), QString(), fConexao)
          .toString()
          .trimmed()
          .isEmpty()) {
    Mensagem(QStringLiteral("Defina o Contas Caixa Padrão de Venda."), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
    return false;
  }
  if (IdCaixaAtual == 0) {
    Mensagem(QStringLiteral("Defina o Caixa da ECF."), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
    return false;
  }
  // The item needs the location's code.
  bool ok = false;
  CodigoEntreColchetes(cbEstoque->currentText()).toInt(&ok);
  if (cbEstoque->currentIndex() < 0 || !ok) {
    Mensagem(QStringLiteral("Selecione o local de estoque."), caption, MB::OK | MB::ICONERROR);
    return false;
  }
  const QString bloquear =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), QStringLiteral("True"), fConexao)
          .toString()
          .trimmed();
  const bool bloqueia = !(bloquear.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                          bloquear == QLatin1String("0") || bloquear.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0);
  if (bloqueia) {
    const Currency qtde = Currency::FromDoubleHalfEven(seQtde->value());
    if (fProduto->Manufatura != QLatin1String("P")) {
      if (fProduto->Estoque() < qtde) {
        Mensagem(QStringLiteral("Só existem ") + fProduto->Estoque().ToString(3).replace(QLatin1Char('.'), QLatin1Char(',')) +
                     QStringLiteral(" unidades disponíveis."),
                 caption, MB::OK | MB::ICONERROR);
        return false;
      }
    } else if (TEstoque::GetInstance(this, fConexao), !ComposicaoTemEstoque(QString::number(fProduto->ID), qtde)) {
      Mensagem(QStringLiteral("A quantidade de composto excede o estoque de materia prima."), caption,
               MB::OK | MB::ICONERROR);
      return false;
    }
  }
  if (fProduto->CodAliquota.trimmed().isEmpty()) {
    Mensagem(QStringLiteral("O código da alíquota do produto ") + QString::number(fProduto->ID) +
                 QStringLiteral(" está em branco."),
             caption, MB::OK | MB::ICONERROR);
    return false;
  }
  if (fProduto->cstICMS.trimmed().isEmpty()) {
    Mensagem(QStringLiteral("O CST ICMS de venda do produto ") + QString::number(fProduto->ID) +
                 QStringLiteral(" está em branco."),
             caption, MB::OK | MB::ICONERROR);
    return false;
  }
  return true;
}

void TfrmCupomAutomatico::btnEmitirClick() {
  // The operator's right to emit comes first.
  FormBase::AplicarDireitos(this);
  if (!FormBase::ExigirDireito(this, btnEmitir->objectName()) || !btnEmitir->isEnabled()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  Habilitar(false);
  struct TFim {
    TfrmCupomAutomatico* f;
    ~TFim() {
      QGuiApplication::restoreOverrideCursor();
      f->Habilitar(true);
    }
  } fim{this};
  if (!Verificar()) return;
  const int qtde = seQtde->value();
  Gauge1->setMaximum(qtde);
  Gauge1->setValue(0);
  try {
    int cooAnterior = 0;
    for (int i = 0; i < qtde; ++i) {
      if (!TPAF::ChecaConexao(false)) return;
      int coo = 0;
      EmitirCupom(cooAnterior, coo);
      cooAnterior = coo;
      Gauge1->setValue(i + 1);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Mensagem(QStringLiteral("Cupons emitidos com sucesso."), windowTitle(), MB::OK | MB::ICONINFORMATION);
  } catch (const std::exception& e) {
    Mensagem(QStringLiteral("Cupom Automático.\r") + MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TfrmCupomAutomatico::EmitirCupom(int cooAnterior, int& coo) {
  TAbstractECF* ecf = ECFAtual.get();
  if (!ecf) throw Exception(QStringLiteral("ECF não configurada no sistema."));
  // A new coupon number: the printer may still answer with the last one.
  const int espera = TConfigIni::GetInstance()->ECF().Impressora();
  const int pausa = espera == 0 ? 1000 : espera == 1 ? 2000 : (espera >= 2 && espera <= 5) ? 5000 : 0;
  int tentativa = 0;
  do {
    if (tentativa == 11) throw Exception(QStringLiteral("O cupom fiscal não foi aberto."));
    ++tentativa;
    const QDateTime agora(ecf->GetDataECF(), ecf->GetHoraECF());
    if (ecf->DateProRZ.isValid() && ecf->DateProRZ < agora)
      throw Exception(QStringLiteral("Por favor emita a Redução Z antes de continua.\rData da Ultima Redução Z Pendente: ") +
                      ecf->DateProRZ.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    if (!ecf->CupomFiscalAberto() && !ecf->AbreCupomFiscal())
      throw Exception(QStringLiteral("O cupom fiscal não foi aberto."));
    coo = ecf->GetCOOAtual();
    if (pausa > 0 && Pausa) Pausa(pausa);
  } while (coo == cooAnterior);

  const TProdutoDto& p = *fProduto;
  QSqlDatabase c = fConexao;
  try {
    QSqlQuery mov(c);
    mov.prepare(QStringLiteral(
        "INSERT INTO movimentacao (uuId, idOperador, idEcf, tpNota, stMov, modoMov, numFabricacao, numNF, CCF, "
        "dtMovimentacao, dtEmissao, hrMovimentacao, hrEmissao, totalLiquido, totalBruto) "
        "VALUES (:uuId, :idOperador, :idEcf, 'CF', 'E', 'S', :serie, :coo, :ccf, :data, :data2, :hora, :hora2, :total, "
        ":bruto)"));
    bool ok = false;
    const int idOperador = IdOperadorLogado.trimmed().toInt(&ok);
    mov.bindValue(QStringLiteral(":uuId"), GerarUUID(c));
    mov.bindValue(QStringLiteral(":idOperador"), ok ? idOperador : 0);
    mov.bindValue(QStringLiteral(":idEcf"), qlonglong(InfoECFAtual ? InfoECFAtual->ID : 0));
    mov.bindValue(QStringLiteral(":serie"), InfoECFAtual ? InfoECFAtual->NumFabricacao : ecf->GetNumFabricacao());
    mov.bindValue(QStringLiteral(":coo"), coo);
    mov.bindValue(QStringLiteral(":ccf"), ecf->GetCCF());
    const QDate data = ecf->GetDataECF();
    const QTime hora = ecf->GetHoraECF();
    mov.bindValue(QStringLiteral(":data"), data);
    mov.bindValue(QStringLiteral(":data2"), data);
    mov.bindValue(QStringLiteral(":hora"), hora);
    mov.bindValue(QStringLiteral(":hora2"), hora);
    mov.bindValue(QStringLiteral(":total"), DecimalCupomAut(valUn, 2));
    mov.bindValue(QStringLiteral(":bruto"), DecimalCupomAut(valUn, 2));
    ExecutarCupomAut(mov);
    const qlonglong idMov = mov.lastInsertId().toLongLong();

    const Currency um = Currency::FromDoubleHalfEven(1);
    const bool lancado = ecf->LancaItem(QString::number(p.ID), p.GetNomeEstendido(um), p.CodAliquota, p.un, p.IAT, um,
                                        valUn, Currency(), Currency());
    if (ArqAuxAtual && InfoECFAtual) ArqAuxAtual->SetGT(InfoECFAtual->NumFabricacao, ecf->GetGT().ToDouble());
    if (!lancado) throw Exception(QStringLiteral("O item não foi lançado na ECF."));

    QSqlQuery item(c);
    item.prepare(QStringLiteral(
        "INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, valAcrecimo, valDesconto, subTotal, "
        "codCfop, codAliquota, cstICMS, cancelado, idEstoque, pICMS, bcICMS, vICMS) "
        "VALUES (:idMov, 1, :idProduto, 1, :valUn, 0, 0, :subTotal, :cfop, :aliquota, :cst, 'N', :idEstoque, :pICMS, "
        ":bcICMS, :vICMS)"));
    item.bindValue(QStringLiteral(":idMov"), idMov);
    item.bindValue(QStringLiteral(":idProduto"), qlonglong(p.ID));
    item.bindValue(QStringLiteral(":valUn"), DecimalCupomAut(valUn, 3));
    item.bindValue(QStringLiteral(":subTotal"), DecimalCupomAut(valUn, 2));
    item.bindValue(QStringLiteral(":cfop"), p.CodCFOP.isEmpty() ? QVariant() : QVariant(p.CodCFOP));
    item.bindValue(QStringLiteral(":aliquota"), p.CodAliquota);
    item.bindValue(QStringLiteral(":cst"), p.cstICMS);
    item.bindValue(QStringLiteral(":idEstoque"), CodigoEntreColchetes(cbEstoque->currentText()).toInt());
    if (ICMSCalculadoCupomAut(p.cstICMS)) {
      item.bindValue(QStringLiteral(":pICMS"), DecimalCupomAut(p.PercentICMS, 2));
      item.bindValue(QStringLiteral(":bcICMS"), DecimalCupomAut(valUn, 2));
      item.bindValue(QStringLiteral(":vICMS"),
                     DecimalCupomAut(Currency::FromDoubleHalfEven(valUn.ToDouble() * p.PercentICMS.ToDouble() / 100.0), 2));
    } else {
      item.bindValue(QStringLiteral(":pICMS"), 0);
      item.bindValue(QStringLiteral(":bcICMS"), 0);
      item.bindValue(QStringLiteral(":vICMS"), 0);
    }
    ExecutarCupomAut(item);

    const QString rodape = (QStringLiteral("MD-5: ") + (ArqAuxAtual ? ArqAuxAtual->MD5ArqRequisitoXI : QString()))
                               .leftJustified(48, QLatin1Char(' ')) +
                           (QStringLiteral("LAUDO: ") + (ArqAuxAtual ? ArqAuxAtual->NumeroLaudo : QString()))
                               .leftJustified(48, QLatin1Char(' ')) +
                           TConfigIni::GetInstance()->ECF().Mensagem();
    TListaFormaPgto pagamentos;
    auto linha = std::make_unique<TFormaPgtoDto>();
    linha->CodTipoPg = CodigoEntreColchetes(cbFormaPgto->currentText());
    linha->Descricao = DescricaoDoItem(cbFormaPgto->currentText(), 0);
    linha->Valor = ecf->GetTotalCupom();
    pagamentos.Add(std::move(linha));
    // A coupon the printer does not close is not recorded.
    if (!ecf->FinalizaCupom(Currency(), Currency(), pagamentos, QString(), QString(), QString(), rodape))
      throw Exception(QStringLiteral("A impressora não fechou o cupom fiscal ") + QString::number(coo) +
                      QStringLiteral("."));

    TLancamento conta(c);
    conta.Tipo = TTipoConta::tcCredito;
    conta.Origem = TTipoOrigem::toMovimentacao;
    conta.IdOperador = ok ? idOperador : 0;
    conta.QtdeParcelas = 0;
    conta.DtLancamento = QDate::currentDate().startOfDay();
    conta.CodContasCaixa =
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaVenda"), QString(), c).toString();
    conta.CodTipoPg = CodigoEntreColchetes(cbFormaPgto->currentText());
    conta.IdOrigem = idMov;
    const QString caixa = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), QString(), c).toString();
    conta.Historico = caixa.isEmpty() ? QString() : QStringLiteral("CX[") + caixa + QLatin1Char(']');
    conta.Valor = ecf->GetTotalCupom();
    if (conta.Valor > Currency() && !conta.Lancar(TStatusConta::scPago, false))
      throw Exception(QStringLiteral("A conta do cupom fiscal não foi lançada."));
    if (!c.commit()) throw Exception(c.lastError().text());
  } catch (...) {
    c.rollback();
    throw;
  }
}
