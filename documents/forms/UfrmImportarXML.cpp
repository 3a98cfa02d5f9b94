#include "documents/forms/UfrmImportarXML.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "documents/forms/UfrmDownloadXML.h"
#include "finance/accounts/UFinanceiro.h"
#include "registers/forms/UfrmFornecedorProduto.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/UMDI.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kTituloImportar = QStringLiteral("Importar XML");
// After the key of a listed note that carries no authorisation.
const QString kMarcaSemAutorizacao = QStringLiteral(" - SEM AUTORIZAÇÃO DA SEFAZ");

// The hourglass while the object lives.
class TAmpulheta {
 public:
  TAmpulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TAmpulheta() { QGuiApplication::restoreOverrideCursor(); }
  TAmpulheta(const TAmpulheta&) = delete;
  TAmpulheta& operator=(const TAmpulheta&) = delete;
};

void Avisar(const QString& texto) { Mensagem(texto, kTituloImportar, MB::OK | MB::ICONINFORMATION); }

}  // namespace

TfrmImportarXML::TfrmImportarXML(QSqlDatabase conexao, QWidget* parent)
    : QWidget(parent), fConexao(conexao), fVOZaNFe(std::make_unique<TVOZaNFe>()) {
  setObjectName(QStringLiteral("frmImportarXML"));
  setWindowTitle(kTituloImportar);
  setAttribute(Qt::WA_DeleteOnClose, false);
  fVOZaNFe->Configuracoes().Geral().SetSSLLib(libOpenSSL);
  fNotas = std::make_unique<TNotasImportacao>(fConexao, *fVOZaNFe);
  EscolherPasta = [this] {
    return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta de XMLs para importar."));
  };

  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  btnDownloadXML = new QPushButton(QStringLiteral("Download XML"), this);
  topo->addWidget(btnDownloadXML);
  topo->addWidget(new QLabel(QStringLiteral("Pasta"), this));
  edtPasta = new QLineEdit(this);
  edtPasta->setReadOnly(true);
  topo->addWidget(edtPasta, 1);
  btnPasta = new QPushButton(QStringLiteral(". . ."), this);
  topo->addWidget(btnPasta);
  raiz->addLayout(topo);

  labelMsg = new QLabel(this);
  labelMsg->setWordWrap(true);
  raiz->addWidget(labelMsg);

  auto* escolhas = new QGridLayout;
  cbImpCadastro = new QComboBox(this);
  cbNatop = new QComboBox(this);
  cbCFOP = new QComboBox(this);
  escolhas->addWidget(new QLabel(QStringLiteral("Imp. do cadastro"), this), 0, 0);
  escolhas->addWidget(new QLabel(QStringLiteral("Natureza de Operação"), this), 0, 1);
  escolhas->addWidget(new QLabel(QStringLiteral("CFOP"), this), 0, 2);
  escolhas->addWidget(cbImpCadastro, 1, 0);
  escolhas->addWidget(cbNatop, 1, 1);
  escolhas->addWidget(cbCFOP, 1, 2);
  escolhas->setColumnStretch(1, 1);
  escolhas->setColumnStretch(2, 1);
  raiz->addLayout(escolhas);

  auto* meio = new QHBoxLayout;
  auto* lista = new QVBoxLayout;
  clbNotas = new QListWidget(this);
  lista->addWidget(clbNotas, 1);
  auto* botoesLista = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Incluir Todos"), this);
  BitBtn5 = new QPushButton(QStringLiteral("Remover Todos"), this);
  botoesLista->addWidget(BitBtn1);
  botoesLista->addWidget(BitBtn5);
  lista->addLayout(botoesLista);
  meio->addLayout(lista, 2);

  auto* detalhe = new QVBoxLayout;
  auto* cabecalho = new QFormLayout;
  lNatureza = new QLabel(this);
  lSerie = new QLabel(this);
  lNumero = new QLabel(this);
  lEmitDest = new QLabel(this);
  lMovimentacao = new QLabel(this);
  cabecalho->addRow(QStringLiteral("Natureza:"), lNatureza);
  cabecalho->addRow(QStringLiteral("Série:"), lSerie);
  cabecalho->addRow(QStringLiteral("Número:"), lNumero);
  cabecalho->addRow(QStringLiteral("Emitente:"), lEmitDest);
  cabecalho->addRow(QStringLiteral("Movimentação:"), lMovimentacao);
  detalhe->addLayout(cabecalho);
  detalhe->addWidget(new QLabel(QStringLiteral("PRODUTOS"), this));
  MemoProdutos = new QPlainTextEdit(this);
  MemoProdutos->setReadOnly(true);
  detalhe->addWidget(MemoProdutos, 1);
  meio->addLayout(detalhe, 3);
  raiz->addLayout(meio, 1);

  auto* caixa = new QGroupBox(this);
  auto* gradeCaixa = new QGridLayout(caixa);
  auto* textoCaixa = new QLabel(QStringLiteral("Informe os dados do caixa, forma de pagamento e conta caixa para importar "
                                               "duplicatas das notas de entrada."),
                                caixa);
  textoCaixa->setWordWrap(true);
  gradeCaixa->addWidget(textoCaixa, 0, 0, 1, 3);
  cbCaixa = new QComboBox(caixa);
  cbFormaPgto = new QComboBox(caixa);
  cbContasCaixa = new QComboBox(caixa);
  gradeCaixa->addWidget(new QLabel(QStringLiteral("Caixa"), caixa), 1, 0);
  gradeCaixa->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), caixa), 1, 1);
  gradeCaixa->addWidget(new QLabel(QStringLiteral("Conta Caixa"), caixa), 1, 2);
  gradeCaixa->addWidget(cbCaixa, 2, 0);
  gradeCaixa->addWidget(cbFormaPgto, 2, 1);
  gradeCaixa->addWidget(cbContasCaixa, 2, 2);
  raiz->addWidget(caixa);

  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  BtnOk = new QPushButton(QStringLiteral("Importar"), this);
  BtnOk->setToolTip(QStringLiteral("Ok e Sair"));
  BtnCancel = new QPushButton(QStringLiteral("Sair"), this);
  rodape->addWidget(BtnOk);
  rodape->addWidget(BtnCancel);
  raiz->addLayout(rodape);

  // Filling the lists.
  labelMsg->setText(QStringLiteral("Os dados a baixo serão usados apenas para NF-e de terceiros, ou seja, que o CNPJ do "
                                   "emitente difere do CNPJ ") +
                    Empresa.CNPJ);
  const QStringList simNao{QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")};
  cbImpCadastro->addItems(simNao);
  cbImpCadastro->setCurrentIndex(IndiceDoCodigo(
      simNao, GetConfig(QStringLiteral("importacaoNFe"), QStringLiteral("ImpostosDoCadastro"), QStringLiteral("S"), fConexao).toString(),
      0, false));
  cbNatop->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM nat_op WHERE tipo = 'E'"),
                                         QStringLiteral("idNatOp"), QStringLiteral("descricao"), QString(), false));
  cbNatop->setCurrentIndex(-1);
  PreencherCFOPs();
  cbFormaPgto->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM tipo_pg ORDER BY codTipoPg"),
                                             QStringLiteral("codTipoPg"), QStringLiteral("descricao"), QString(), false));
  cbFormaPgto->setCurrentIndex(-1);
  QStringList caixas = ListaCaixas(IdOperadorLogado, 0, fConexao);
  if (caixas.size() > 1) caixas.removeFirst();
  cbCaixa->addItems(caixas);
  cbCaixa->setCurrentIndex(-1);
  cbContasCaixa->addItems(ListaContasCaixa(QStringLiteral("D"), 2, fConexao));
  cbContasCaixa->setCurrentIndex(-1);
  Limpar(true);

  connect(cbNatop, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { PreencherCFOPs(); });
  connect(cbImpCadastro, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { PreencherCFOPs(); });
  connect(btnPasta, &QPushButton::clicked, this, [this] { btnPastaClick(); });
  connect(btnDownloadXML, &QPushButton::clicked, this, [this] { btnDownloadXMLClick(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { close(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < clbNotas->count(); ++i) clbNotas->item(i)->setCheckState(Qt::Checked);
  });
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < clbNotas->count(); ++i) clbNotas->item(i)->setCheckState(Qt::Unchecked);
  });
  connect(clbNotas, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < clbNotas->count()) ExibirNota(row);
  });
  installEventFilter(this);
}

TfrmImportarXML::~TfrmImportarXML() = default;

void TfrmImportarXML::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
    if (!janela->isMaximized()) janela->showMaximized();
}

void TfrmImportarXML::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

bool TfrmImportarXML::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(obj, ev);
}

void TfrmImportarXML::PreencherCFOPs() {
  cbCFOP->clear();
  const QString natureza = CodigoEntreColchetes(cbNatop->currentText());
  if (!natureza.isEmpty()) {
    // The code is the program's own list text, bound all the same.
    QSqlQuery q(fConexao);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT codCfop, descricao FROM cfops WHERE idNatOp = ? ORDER BY codCfop"),
                         {natureza});
    while (q.next()) cbCFOP->addItem(QStringLiteral("[%1] %2").arg(q.value(0).toString(), q.value(1).toString()));
  }
  cbCFOP->setCurrentIndex(-1);
}

void TfrmImportarXML::Limpar(bool LimparPasta) {
  if (LimparPasta) edtPasta->clear();
  clbNotas->clear();
  fNotas->Limpar();
  cbNatop->setCurrentIndex(-1);
  cbCFOP->setCurrentIndex(-1);
  for (QLabel* l : {lMovimentacao, lNumero, lSerie, lEmitDest, lNatureza}) l->clear();
  MemoProdutos->clear();
}

void TfrmImportarXML::MostrarMensagens(int desde) {
  const QStringList& m = fNotas->Mensagens();
  if (m.size() > desde) Avisar(m.mid(desde).join(QLatin1Char('\n')));
}

void TfrmImportarXML::ListarNovas() {
  for (int i = clbNotas->count(); i < fNotas->Chaves().size(); ++i) {
    // A note without the authority's authorisation says so in the list.
    const QString texto = fNotas->SemAutorizacao(i) ? fNotas->Chaves()[i] + kMarcaSemAutorizacao : fNotas->Chaves()[i];
    auto* item = new QListWidgetItem(texto, clbNotas);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

bool TfrmImportarXML::ConfirmarSemAutorizacao(const QList<int>& marcadas) {
  QStringList sem;
  for (int i : marcadas)
    if (fNotas->SemAutorizacao(i))
      sem << QStringLiteral("NFe %1 (%2)").arg(fNotas->Nota(i).Ide.nNF).arg(fNotas->Chaves().value(i));
  if (sem.isEmpty()) return true;
  return Mensagem(QStringLiteral("As notas abaixo não trazem a autorização de uso da SEFAZ (o protocolo de "
                                 "autorização): elas podem nunca ter sido autorizadas.\r") +
                      sem.join(QLatin1Char('\r')) +
                      QStringLiteral("\rConsulte-as na SEFAZ antes de dar entrada. Deseja importá-las mesmo assim?"),
                  kTituloImportar, MB::YESNO | MB::ICONQUESTION) == IDYES;
}

void TfrmImportarXML::CarregarPasta(const QString& Pasta) {
  Limpar(false);
  TAmpulheta ampulheta;
  fNotas->CarregarPasta(Pasta);
  ListarNovas();
  MostrarMensagens(0);
}

void TfrmImportarXML::CarregarXML(const QString& Arquivo) {
  const int mensagens = int(fNotas->Mensagens().size());
  fNotas->CarregarXML(Arquivo);
  ListarNovas();
  MostrarMensagens(mensagens);
}

void TfrmImportarXML::ExibirNota(int Index) {
  if (Index < 0 || Index >= fNotas->Count()) return;
  const TNFe& n = fNotas->Nota(Index);
  lNatureza->setText(n.Ide.natOp);
  lSerie->setText(QString::number(n.Ide.serie));
  lNumero->setText(QString::number(n.Ide.nNF));
  lEmitDest->setText(n.Emit.CNPJCPF + QStringLiteral(" - ") + n.Emit.xNome);
  if (n.Ide.dSaiEnt.isValid() && n.Ide.dSaiEnt.date().year() > 1900)
    lMovimentacao->setText(n.Ide.dSaiEnt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  else if (n.Ide.dEmi.isValid() && n.Ide.dEmi.date().year() > 1900)
    lMovimentacao->setText(n.Ide.dEmi.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  MemoProdutos->clear();
  for (int i = 0; i < n.Det.Count(); ++i) MemoProdutos->appendPlainText(n.Det[i].Prod.xProd);
}

void TfrmImportarXML::btnPastaClick() {
  const QString pasta = EscolherPasta ? EscolherPasta() : QString();
  if (pasta.isEmpty()) return;
  edtPasta->setText(QDir::toNativeSeparators(QDir(pasta).absolutePath()) + QDir::separator());
  if (QDir(pasta).exists())
    CarregarPasta(pasta);
  else
    Avisar(QStringLiteral("A pasta informada não foi encontrada."));
}

void TfrmImportarXML::btnDownloadXMLClick() {
  Limpar(true);
  TfrmDownloadXML dialogo(fConexao, this);
  if (dialogo.exec() != 1) return;
  edtPasta->setText(dialogo.Pasta());
  CarregarXML(QDir(dialogo.Pasta()).filePath(dialogo.Arquivo()));
  if (clbNotas->count() > 0) clbNotas->item(0)->setCheckState(Qt::Checked);
  btnPasta->setEnabled(false);
}

QList<int> TfrmImportarXML::Marcadas() const {
  QList<int> r;
  for (int i = 0; i < clbNotas->count(); ++i)
    if (clbNotas->item(i)->checkState() == Qt::Checked) r << i;
  return r;
}

bool TfrmImportarXML::VerificarProdutosFornecedor(const QList<int>& marcadas) {
  TListaFornecedorProduto lista = fNotas->ProdutosSemVinculo(marcadas);
  if (lista.empty()) return true;
  TfrmFornecedorProduto dialogo(this, fConexao);
  dialogo.Execute(&lista);
  return dialogo.exec() == QDialog::Accepted;
}

void TfrmImportarXML::BtnOkClick() {
  TAmpulheta ampulheta;
  try {
    SetConfig(QStringLiteral("importacaoNFe"), QStringLiteral("ImpostosDoCadastro"),
              CodigoEntreColchetes(cbImpCadastro->currentText()), false, fConexao);
    TEscolhasImportacao e;
    e.IdNatOp = TStrHelper::ToIntegerDef(CodigoEntreColchetes(cbNatop->currentText()));
    if (e.IdNatOp <= 0) {
      Avisar(QStringLiteral("Selecione a natureza de operação."));
      TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(cbNatop));
      return;
    }
    e.CodCfop = CodigoEntreColchetes(cbCFOP->currentText());
    if (cbCFOP->currentIndex() < 0 || e.CodCfop.isEmpty()) {
      Avisar(QStringLiteral("Selecione o CFOP."));
      TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(cbCFOP));
      return;
    }
    e.ImpCadastro = CodigoEntreColchetes(cbImpCadastro->currentText());
    if (cbCaixa->currentIndex() < 0) {
      if (Mensagem(QStringLiteral("Os dados para a importação das duplicatas não estão selecionados, deseja continuar?"),
                   kTituloImportar, MB::YESNO | MB::ICONQUESTION) != IDYES) {
        TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(cbCaixa));
        return;
      }
    } else {
      e.IdCaixa = TStrHelper::ToIntegerDef(CodigoEntreColchetes(cbCaixa->currentText()));
      e.CodTipoPg = CodigoEntreColchetes(cbFormaPgto->currentText());
      e.CodContasCaixa = CodigoEntreColchetes(cbContasCaixa->currentText());
      if (cbFormaPgto->currentIndex() < 0 || e.CodTipoPg.isEmpty()) {
        Avisar(QStringLiteral("Selecione uma forma de pagamento."));
        TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(cbFormaPgto));
        return;
      }
      if (cbContasCaixa->currentIndex() < 0 || e.CodContasCaixa.isEmpty()) {
        Avisar(QStringLiteral("Selecione uma conta do caixa."));
        TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(cbContasCaixa));
        return;
      }
      if (!TControleCaixa::GetInstance(fConexao)->VerificarCaixa(e.IdCaixa, -1, true)) return;
    }
    const QList<int> marcadas = Marcadas();
    if (!ConfirmarSemAutorizacao(marcadas)) return;
    fNotas->CadastrarFornecedores(marcadas);
    if (!VerificarProdutosFornecedor(marcadas)) return;
    TImportarNota importar(fConexao);
    int importadas = 0;
    QStringList avisos;
    const auto avisar = [&avisos] {
      if (!avisos.isEmpty()) Mensagem(avisos.join(QLatin1Char('\r')), kTituloImportar, MB::OK | MB::ICONWARNING);
    };
    QStringList numeros;
    for (int k = 0; k < marcadas.size(); ++k) {
      const int i = marcadas[k];
      TReturnBoolean r;
      bool falhou = false;
      try {
        r = importar.ImportarNota(fNotas->Nota(i), e);
      } catch (const std::exception& ex) {
        r.HasError = true;
        r.Mensage = MensagemDe(ex);
        falhou = true;
      }
      if (r.HasError) {
        // The run stops at the first note refused: the clerk is told which
        // notes went in, which one was refused and why, and what was left.
        avisar();
        QStringList linhas;
        linhas << (numeros.isEmpty() ? QStringLiteral("Nenhuma NFe foi importada.")
                                     : QStringLiteral("%1 NFe(s) importada(s): %2.")
                                           .arg(importadas)
                                           .arg(numeros.join(QStringLiteral(", "))));
        linhas << QStringLiteral("NFe %1 (chave %2) não importada: %3")
                      .arg(fNotas->Nota(i).Ide.nNF)
                      .arg(fNotas->Chaves().value(i), r.Mensage);
        const qsizetype restantes = marcadas.size() - k - 1;
        if (restantes > 0)
          linhas << QStringLiteral("A importação parou nesta nota: %1 NFe(s) marcada(s) depois dela não foi(ram) importada(s).")
                        .arg(restantes);
        Mensagem(linhas.join(QLatin1Char('\r')), kTituloImportar, MB::OK | (falhou ? MB::ICONERROR : MB::ICONINFORMATION));
        return;
      }
      if (!importar.Aviso().isEmpty()) avisos << importar.Aviso();
      numeros << QString::number(fNotas->Nota(i).Ide.nNF);
      ++importadas;
    }
    avisar();
    Avisar(QString::number(importadas) + QStringLiteral(" NFe(s) importada(s) com sucesso."));
    btnPasta->setEnabled(true);
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), kTituloImportar, MB::OK | MB::ICONERROR);
  }
}

void RegistrarTelasImportacao(TMDI& mdi, QSqlDatabase conexao) {
  mdi.Registrar(QStringLiteral("TfrmImportarXML"), [conexao] { return new TfrmImportarXML(conexao); });
}
