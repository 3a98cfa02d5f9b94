/*
 * Builds the settings form, fills it from storage and writes it back on save. FormCreate sets the
 * order: controls, visibility switches, list contents, stored values and then printers, because a
 * stored code can only be selected in a list that is already filled. Values come partly from the
 * database, through Ler and Gravar on the form's own session, and partly from the station file
 * behind TConfigIni. BtnOkClick runs its checks first, writes the rows in one transaction,
 * commits, and only then touches the station file and the UniNFe XML. Reads end in a rollback so
 * that no transaction stays open while the user edits. File, folder, list and certificate dialogs
 * go through replaceable functions held by ServicosConfiguracoesLivres.
 */
#include "shell/forms/UfrmConfiguracoesLivres.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "schema/UDefTarvECF.h"
#include "shell/UConfig.h"
#include "shell/UConfigNFe.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/UCamposConfiguracao.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <climits>

using CamposConfiguracao::CodigoEscolhido;
using CamposConfiguracao::EscolherCodigo;
using CamposConfiguracao::Pagina;
using CamposConfiguracao::Segredo;

namespace {

const QString kTituloConfiguracoes = QStringLiteral("Configurações");
// Printers are rows of configuracoes under this group, one per printer, with the name in chave and
// the address in valor. Loading and saving must use the same group, since GravarImpressoras
// deletes what it finds here before inserting the grid.
const QString kGrupoImpressoras = QStringLiteral("IMPRESSORAMATRICIAL");
// Passed to both Descriptografar and Criptografar. The two calls have to agree on it and on
// CodigoSistema, otherwise a password written by one save could not be read when the form is next
// opened.
constexpr int kAlfabetoSenhas = 2;
// Counted in QString units. The limit is enforced by the textChanged handler of mmObsAdicional,
// because QPlainTextEdit has no maximum length of its own.
constexpr int kMaxObsAdicional = 500;

// Cash-book accounts of an entry type ("C", "D"; empty for any); transferencia
// 1 only transfer accounts, 2 only the others, other values both.
QStringList ListaContasCaixaTransferencia(QSqlDatabase conexao, const QString& tipoLancamento, int transferencia) {
  // Filters are appended to a fixed base. With "C" and 2 the condition becomes tipo = 'L' AND
  // tipoLancamento = ? AND tpTransferencia = 0. The number is compared here and not pasted into
  // the text, so a value such as 0 simply adds no filter.
  QString sql = QStringLiteral("SELECT codContasCaixa, descricao FROM contas_caixa WHERE tipo = 'L'");
  if (!tipoLancamento.isEmpty()) sql += QStringLiteral(" AND tipoLancamento = ?");
  if (transferencia == 1) sql += QStringLiteral(" AND tpTransferencia = 1");
  if (transferencia == 2) sql += QStringLiteral(" AND tpTransferencia = 0");
  sql += QStringLiteral(" ORDER BY codContasCaixa");
  QSqlQuery q(conexao);
  q.prepare(sql);
  // Bound under the same condition that added the placeholder. If the two tests drifted apart, the
  // number of values would no longer match the statement.
  if (!tipoLancamento.isEmpty()) q.addBindValue(tipoLancamento);
  if (!q.exec()) throw Exception(QStringLiteral("ListaContasCaixa\r") + q.lastError().text());
  // Items read like "[12] Vendas". The bracketed code is what gets stored, and the description is
  // there for the user.
  QStringList l;
  while (q.next()) l << QStringLiteral("[") + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
  return l;
}

// Lists whose first item stands for "no choice", stored as "0".
QString CodigoOuZero(const QComboBox* c) {
  // Index 0 is the "no choice" item and -1 means nothing is selected; both give "0". From index 1
  // on the code in brackets is taken, so "[3] Loja" gives "3", while an item without a code falls
  // back to "0" again.
  if (c->currentIndex() <= 0) return QStringLiteral("0");
  const QString codigo = CodigoEntreColchetes(c->currentText());
  return codigo.isEmpty() ? QStringLiteral("0") : codigo;
}

// An amount typed with "." thousands and a decimal comma.
double LerValor(const QString& texto) {
  QString t = texto.trimmed();
  // The dots must go before the comma becomes one, or the decimal point would be removed as well:
  // "1.234,56" turns into "1234,56" and then "1234.56". A dot typed as a decimal sign counts as a
  // thousands separator, so "1.5" is read as 15.
  t.remove('.');
  t.replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Empty text fails the conversion too and ends here. ValidarFidelidade tests for an empty field
  // first, so that the user gets its specific message and not this general one.
  if (!ok) throw Exception(QStringLiteral("'%1' não é um valor válido.").arg(texto));
  return v;
}
// Unlike LerValor it strips no separators: "12" is accepted, while "1.200", "12,5", an empty text
// or a number beyond the int range throws.
int LerInteiro(const QString& texto) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("'%1' não é um número inteiro válido.").arg(texto));
  return v;
}

// ok tells a password that could not be deciphered from one that is really empty, as both come
// back as an empty string. CarregarValores uses it to decide whether the stored text must be kept
// aside; without it a save would replace an unreadable password with nothing.
QString Decifrar(const QString& guardado, bool& ok) {
  ok = true;
  if (guardado.isEmpty()) return {};
  try {
    return UValidadores::Descriptografar(guardado, CodigoSistema, kAlfabetoSenhas);
  } catch (const std::exception&) {
    ok = false;
    return {};
  }
}

// Zero switches a limit off: maximo 0 leaves the length free, and maximoValor 0 sets neither
// bound, in which case minimo is ignored. So (gf, true, 0, 4, 1, 9999) gives a whole number of at
// most four characters between 1 and 9999, while (ga, true, 2, 6) has two decimals, six characters
// and no range.
TEditEx* NovoEditEx(QWidget* pai, bool numerico, int decimais, int maximo, double minimo = 0, double maximoValor = 0) {
  auto* e = new TEditEx(pai);
  e->SetNumerico(numerico);
  e->SetDecimais(decimais);
  if (maximoValor > 0) {
    e->SetMaxValue(maximoValor);
    e->SetMinValue(minimo);
  }
  if (maximo > 0) e->setMaxLength(maximo);
  return e;
}


// Button ids are the positions in itens, which lets checkedId go straight into storage: for
// "Mostrar Preço de Custo", 0 is "Sim" and 1 is "Não". Reordering or inserting captions would
// therefore change the meaning of values already stored. The group belongs to the box g and is
// destroyed with it.
QButtonGroup* NovoRadio(QWidget* pai, QBoxLayout* onde, const QString& titulo, const QStringList& itens) {
  auto* g = new QGroupBox(titulo, pai);
  auto* l = new QHBoxLayout(g);
  auto* grupo = new QButtonGroup(g);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens.at(i), g);
    grupo->addButton(r, i);
    l->addWidget(r);
  }
  l->addStretch();
  onde->addWidget(g);
  return grupo;
}
// A stored number with no matching button is ignored and leaves the group as it was. With nothing
// checked, checkedId returns -1, which BtnOkClick turns into 0 for the start screen.
void EscolherRadio(QButtonGroup* g, int i) {
  if (QAbstractButton* b = g->button(i)) b->setChecked(true);
}

QPushButton* BotaoProcurar(QWidget* pai) {
  auto* b = new QPushButton(QStringLiteral("..."), pai);
  b->setFixedWidth(32);
  return b;
}
// Adding the two widgets to the layout reparents them to w, so the parent they were created with
// holds only until this call. The field takes the spare width and the button keeps its fixed one.
QWidget* CampoComBotao(QWidget* pai, QWidget* edit, QPushButton* botao) {
  auto* w = new QWidget(pai);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(edit, 1);
  l->addWidget(botao);
  return w;
}


}  // namespace

// One shared table of functions, filled with defaults on the first call and returned by reference.
// Assigning to a member replaces that dialog or the clock for every later caller, and the click
// handlers fetch the table anew at each use. The selection functions share a contract: false means
// no choice, and the output argument is then left as it was.
TServicosConfiguracoesLivres& ServicosConfiguracoesLivres() {
  static TServicosConfiguracoesLivres s = [] {
    TServicosConfiguracoesLivres d;
    d.SelecionarArquivo = [](QWidget*, const QString& titulo, const QString& nome, const QString& extensao,
                             const QString& filtro, QString& arquivo) {
      // The file dialog lives in the data module; before that exists the request counts as
      // cancelled.
      if (!DM1) return false;
      // This dialog object is shared through the data module, so title, name, extension and filter
      // are all set on each call. One left out would carry over from the previous use.
      TDialogoArquivoDM1& dlg = DM1->OpenDialog;
      dlg.Title = titulo;
      dlg.FileName = nome;
      dlg.DefaultExt = extensao;
      dlg.Filter = filtro;
      if (!dlg.Execute()) return false;
      arquivo = dlg.FileName;
      return true;
    };
    d.SelecionarPasta = [](QWidget* pai, const QString& prompt, QString& pasta) {
      // pasta serves as both the starting folder and the result. A cancelled dialog returns an
      // empty string, and the early return keeps the caller's folder.
      const QString escolhida = QFileDialog::getExistingDirectory(pai, prompt, pasta);
      if (escolhida.isEmpty()) return false;
      pasta = escolhida;
      return true;
    };
    d.ListaAuxiliar = [](QWidget* pai, QSqlDatabase conexao, const QString& caption, const QStringList& sql,
                         QVariantMap& linha) {
      TlstAuxiliar lst(pai, conexao, false);
      lst.setWindowTitle(caption);
      lst.zrqAuxiliar->SetSQL(sql);
      lst.Open();
      // Accepting a list that has no rows counts as no choice, because there is no current record
      // to read from.
      if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return false;
      // The SQL passed in must name its columns ID and RazaoSocial, as btnClienteClick does with
      // aliases; these are the two fields handed back.
      for (const char* campo : {"ID", "RazaoSocial"})
        linha.insert(QLatin1String(campo), lst.zrqAuxiliar->FieldByName(QLatin1String(campo)).Value());
      return true;
    };
    d.SelecionarCertificado = [](QWidget*, QString&) {
      Mensagem(QStringLiteral("A seleção de certificados não está disponível nesta instalação."), kTituloConfiguracoes,
               MB::OK | MB::ICONINFORMATION);
      // Reporting no choice keeps the serial number already typed, since BitBtn3Click changes the
      // field only on true.
      return false;
    };
    // The clock is a replaceable function like the dialogs. BtnOkClick takes the contingency time
    // from it.
    d.Agora = [] { return QDateTime::currentDateTime(); };
    return d;
  }();
  return s;
}

// ---------------------------------------------------------------------------
TfrmConfiguracoesLivres::TfrmConfiguracoesLivres(QSqlDatabase conexao, QWidget* parent) : QWidget(parent) {
  setWindowTitle(kTituloConfiguracoes);
  setObjectName(QStringLiteral("frmConfiguracoesLivres"));
  // Must come before FormCreate, which reads lists and values through fSessao.
  AbrirSessao(conexao);
  FormCreate();
}

TfrmConfiguracoesLivres::~TfrmConfiguracoesLivres() {
  // QSqlDatabase is a shared handle, so this copy is dropped before the object it was taken from.
  // In the opposite order fSessao would still refer to the connection while its owner is being
  // torn down.
  fSessao = QSqlDatabase();
  fSessaoPropria.reset();
}

// The form works on a session object of its own, made from the caller's connection, and keeps a
// handle to it in fSessao. Commits and rollbacks in this class go through that handle, which is
// why the form can discard its reads freely.
void TfrmConfiguracoesLivres::AbrirSessao(QSqlDatabase conexao) {
  fSessaoPropria = std::make_unique<FormBase::TSessaoPropria>(conexao, QStringLiteral("TfrmConfiguracoesLivres"));
  fSessao = fSessaoPropria->Conexao();
}

// Reads go through the form's session, the same one Gravar writes to. padrao is what the caller
// gets when nothing is stored, and it also tells the reader which kind of value to expect.
QVariant TfrmConfiguracoesLivres::Ler(const QString& grupo, const QString& chave, const QVariant& padrao) {
  return GetConfig(grupo, chave, padrao, fSessao);
}
// Nothing is final here: the value belongs to the open transaction until BtnOkClick commits, and a
// rollback takes it away together with the rest.
void TfrmConfiguracoesLivres::Gravar(const QString& grupo, const QString& chave, const QVariant& valor) {
  SetConfig(grupo, chave, valor, false, fSessao);
}

// ---------------------------------------------------------------------------
void TfrmConfiguracoesLivres::CriarControles() {
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setUsesScrollButtons(false);
  raiz->addWidget(PageControl1, 1);

  // ---- Geral ----
  QWidget* p = nullptr;
  // p is an output argument: it receives the widget on which the page's controls are laid out, and
  // each later section reuses the variable for its own page.
  tsGeral = Pagina(PageControl1, QStringLiteral("Geral"), p);
  {
    auto* l = new QVBoxLayout(p);
    auto* gb = new QGroupBox(QStringLiteral("Geral"), p);
    auto* g = new QGridLayout(gb);
    cbAlterarPrecoCompra = new QCheckBox(QStringLiteral("Alterar Preço de Compra Automaticamente"), gb);
    cbBloquearCpfCnpj = new QCheckBox(QStringLiteral("Bloquear CPF/CNPJ repetidos"), gb);
    cbNaoExigirCpfCnpj = new QCheckBox(QStringLiteral("Não exigir CPF/CNPJ"), gb);
    cbOtimizarListaProdutos = new QCheckBox(QStringLiteral("Otimizar Consulta de Produtos"), gb);
    cbPriorizarCredito = new QCheckBox(QStringLiteral("Priorizar Crédito na Venda Balcão"), gb);
    cbExibirAniversariantes = new QCheckBox(QStringLiteral("Exibir Aniversariantes na Abertura"), gb);
    cbControleDoCaixa = new QCheckBox(QStringLiteral("Usar Controle do Caixa"), gb);
    cbBatimentoCaixa = new QCheckBox(QStringLiteral("Usar Batimento do Caixa"), gb);
    cbInformarMotivoDiferenca = new QCheckBox(QStringLiteral("Informar Motivo da Diferença"), gb);
    g->addWidget(cbAlterarPrecoCompra, 0, 0);
    g->addWidget(cbBloquearCpfCnpj, 1, 0);
    g->addWidget(cbNaoExigirCpfCnpj, 2, 0);
    g->addWidget(cbOtimizarListaProdutos, 3, 0);
    g->addWidget(cbPriorizarCredito, 4, 0);
    g->addWidget(cbExibirAniversariantes, 5, 0);
    g->addWidget(cbControleDoCaixa, 0, 1);
    g->addWidget(cbBatimentoCaixa, 1, 1);
    g->addWidget(cbInformarMotivoDiferenca, 2, 1);
    lblQtdeLoteABS = new QLabel(QStringLiteral("Qtde. Abast. em Lote"), gb);
    seQtdeLoteABS = new QSpinBox(gb);
    EditEx::TornarInteira(seQtdeLoteABS);
    // Set before any value is loaded, because QSpinBox clamps to its range: a stored 20 would show
    // as 30 and be written as 30 by the next save.
    seQtdeLoteABS->setRange(30, 100);
    cbCalcPerda = new QCheckBox(QStringLiteral("Adicionar perdas no calculo do LMC"), gb);
    auto* lote = new QHBoxLayout;
    lote->addWidget(lblQtdeLoteABS);
    lote->addWidget(seQtdeLoteABS);
    lote->addStretch();
    g->addLayout(lote, 3, 1);
    g->addWidget(cbCalcPerda, 4, 1);
    l->addWidget(gb);

    auto* gf = new QGroupBox(QStringLiteral("Cartão Fidelidade"), p);
    auto* f = new QFormLayout(gf);
    cbAtivarCartaoFidelidade = new QCheckBox(QStringLiteral("Ativar cartão fidelidade"), gf);
    f->addRow(cbAtivarCartaoFidelidade);
    edtPontosPorValorPago = NovoEditEx(gf, true, 0, 0, 1, 9999);
    edtPontosPorValorVenda = NovoEditEx(gf, true, 0, 0, 1, 9999);
    edtValidadePontos = NovoEditEx(gf, true, 0, 4, 1, 9999);
    f->addRow(QStringLiteral("Pontos por valor pago"), edtPontosPorValorPago);
    f->addRow(QStringLiteral("Pontos por valor de venda"), edtPontosPorValorVenda);
    f->addRow(QStringLiteral("Validade (meses)"), edtValidadePontos);
    cbNatOpFidelidade = new TComboBoxEx2(gf);
    cbCfopFidelidade = new TComboBoxEx2(gf);
    f->addRow(QStringLiteral("Natureza de Operação"), cbNatOpFidelidade);
    f->addRow(QStringLiteral("CFOP"), cbCfopFidelidade);
    edtInfAdFisco = new QLineEdit(gf);
    f->addRow(QStringLiteral("Inf. Ad. Fisco"), edtInfAdFisco);
    l->addWidget(gf);
    l->addStretch();
  }

  // ---- NFe ----
  tsNFe = Pagina(PageControl1, QStringLiteral("NFe"), p);
  {
    auto* l = new QVBoxLayout(p);
    auto* gb = new QGroupBox(QStringLiteral("Tipo de emissão NFe / NFCe"), p);
    auto* f = new QFormLayout(gb);
    edtArqConfigUniNFe = NovoEditEx(gb, false, 0, 0);
    btnArqConfigUniNFe = BotaoProcurar(gb);
    f->addRow(QStringLiteral("Arquivo de configuração UniNFe"),
              CampoComBotao(gb, edtArqConfigUniNFe, btnArqConfigUniNFe));
    cbTpEmissao = new QComboBox(gb);
    // The bracketed numbers are the tpEmis codes of the NF-e layout. That code, not the list
    // position, is stored and copied into the UniNFe settings file, so items can be reordered but
    // their codes must stay.
    cbTpEmissao->addItems({QStringLiteral("[1] Emissão normal"), QStringLiteral("[6] Contingência SVC-AN"),
                           QStringLiteral("[7] Contingência SVC-RS"),
                           QStringLiteral("[9] Contingência off-line da NFC-e")});
    f->addRow(QStringLiteral("Tipo"), cbTpEmissao);
    edtMotivoContingencia = NovoEditEx(gb, false, 0, 0);
    f->addRow(QStringLiteral("Motivo Contigência"), edtMotivoContingencia);
    edtPastaSchemas = new QLineEdit(gb);
    BitBtn1 = BotaoProcurar(gb);
    f->addRow(QStringLiteral("Pasta de Schemas"), CampoComBotao(gb, edtPastaSchemas, BitBtn1));
    edtArquivoCA = new QLineEdit(gb);
    edtArquivoCA->setPlaceholderText(QStringLiteral("Opcional: as do sistema e a raiz ICP-Brasil já são confiáveis"));
    btnArquivoCA = BotaoProcurar(gb);
    f->addRow(QStringLiteral("Arquivo da autoridade certificadora"), CampoComBotao(gb, edtArquivoCA, btnArquivoCA));
    lblAmbienteNFe = new QLabel(gb);
    f->addRow(QStringLiteral("Ambiente"), lblAmbienteNFe);
    l->addWidget(gb);

    // The position of the tab is itself a setting: BtnOkClick stores currentIndex as
    // TipoCertificado, with 0 for the A1 file and 1 for the certificate picked by serial number.
    // Adding a tab in front would shift the meaning of stored values.
    pgcCertificado = new QTabWidget(p);
    auto* a1 = new QWidget;
    auto* fa1 = new QFormLayout(a1);
    edtCaminhoCertificado = new QLineEdit(a1);
    BitBtn5 = BotaoProcurar(a1);
    fa1->addRow(QStringLiteral("Caminho"), CampoComBotao(a1, edtCaminhoCertificado, BitBtn5));
    edtSenhaCertificado = Segredo(a1);
    fa1->addRow(QStringLiteral("Senha"), edtSenhaCertificado);
    pgcCertificado->addTab(a1, QStringLiteral("Certificado A1"));
    auto* a3 = new QWidget;
    auto* fa3 = new QFormLayout(a3);
    edtNumeroSerie = new QLineEdit(a3);
    BitBtn3 = BotaoProcurar(a3);
    fa3->addRow(QStringLiteral("Número de série do certificado"), CampoComBotao(a3, edtNumeroSerie, BitBtn3));
    cbHttpIndy = new QCheckBox(QStringLiteral("HTTP Indy"), a3);
    fa3->addRow(cbHttpIndy);
    pgcCertificado->addTab(a3, QStringLiteral("Certificado A1-A3"));
    l->addWidget(pgcCertificado);

    auto* gu = new QGroupBox(QStringLiteral("UniDANFE"), p);
    auto* fu = new QFormLayout(gu);
    cbUsarUniDanfe = new QCheckBox(QStringLiteral("Usar UniDANFE"), gu);
    fu->addRow(cbUsarUniDanfe);
    edtCaminhoUniDANFE = NovoEditEx(gu, false, 0, 0);
    btnCaminhoUniDANFE = BotaoProcurar(gu);
    fu->addRow(QStringLiteral("Caminho UniDANFE"), CampoComBotao(gu, edtCaminhoUniDANFE, btnCaminhoUniDANFE));
    l->addWidget(gu);
    l->addStretch();
  }

  // ---- Contas ----
  tsContas = Pagina(PageControl1, QStringLiteral("Contas"), p);
  {
    auto* l = new QVBoxLayout(p);
    // Lays out a sentence with a field in the middle, such as "Desconsiderar atrazos de [ 5 ]
    // dias.". An empty depois adds no trailing label.
    auto linhaDias = [](QWidget* pai, const QString& antes, QWidget* edit, const QString& depois) {
      auto* w = new QWidget(pai);
      auto* h = new QHBoxLayout(w);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(new QLabel(antes, w));
      edit->setFixedWidth(60);
      h->addWidget(edit);
      if (!depois.isEmpty()) h->addWidget(new QLabel(depois, w));
      h->addStretch();
      return w;
    };
    auto* ga = new QGroupBox(QStringLiteral("Atrasos"), p);
    auto* fa = new QFormLayout(ga);
    edtDiasAtrazo = NovoEditEx(ga, true, 0, 2);
    fa->addRow(linhaDias(ga, QStringLiteral("Desconsiderar atrazos de "), edtDiasAtrazo, QStringLiteral(" dias.")));
    edtMulta = NovoEditEx(ga, true, 2, 6);
    edtJuros = NovoEditEx(ga, true, 2, 6);
    fa->addRow(QStringLiteral("Multa (%)"), edtMulta);
    fa->addRow(QStringLiteral("Juros por dia (%)"), edtJuros);
    cbMultaJurosRelatorios = new QCheckBox(QStringLiteral("Calcular Multa e Juros nos Relatórios"), ga);
    fa->addRow(cbMultaJurosRelatorios);
    l->addWidget(ga);
    auto* gd = new QGroupBox(QStringLiteral("Antecipação"), p);
    auto* fd = new QFormLayout(gd);
    edtDiasAntecipado = NovoEditEx(gd, true, 0, 2);
    fd->addRow(linhaDias(gd, QStringLiteral("Pagamento antecipado de "), edtDiasAntecipado, QStringLiteral(" dias.")));
    edtDesconto = NovoEditEx(gd, true, 2, 6);
    fd->addRow(QStringLiteral("Desconto por dia (%)"), edtDesconto);
    l->addWidget(gd);
    auto* gr = new QGroupBox(QStringLiteral("Recebimentos abaixo do valor"), p);
    auto* fr = new QFormLayout(gr);
    cbNovaParcela = new QCheckBox(QStringLiteral("Gerar uma nova parcela"), gr);
    fr->addRow(cbNovaParcela);
    edtDiasAddVencimento = NovoEditEx(gr, true, 0, 6);
    fr->addRow(linhaDias(gr, QStringLiteral("Dias adicionados ao vencimento "), edtDiasAddVencimento, QString()));
    l->addWidget(gr);
    l->addStretch();
  }

  // ---- Vendas ----
  tsVendas = Pagina(PageControl1, QStringLiteral("Vendas"), p);
  {
    auto* l = new QVBoxLayout(p);
    auto* gs = new QGroupBox(QStringLiteral("Senhas"), p);
    auto* fs = new QFormLayout(gs);
    edtSenhaDesconto = Segredo(gs);
    edtSenhaCliente = Segredo(gs);
    fs->addRow(QStringLiteral("Senha para liberar descontos"), edtSenhaDesconto);
    fs->addRow(QStringLiteral("Senha para liberar clientes em débito"), edtSenhaCliente);
    l->addWidget(gs);
    auto* radios = new QHBoxLayout;
    // Captions are listed in the order of their stored numbers, since NovoRadio uses positions as
    // ids; 1 here means that the form opens on "Venda".
    rgTelaInicial = NovoRadio(p, radios, QStringLiteral("Tela Inicial"), {QStringLiteral("Nenhuma"), QStringLiteral("Venda")});
    rgMostrarPrecoCusto =
        NovoRadio(p, radios, QStringLiteral("Mostrar Preço de Custo"), {QStringLiteral("Sim"), QStringLiteral("Não")});
    rgTipoDesconto =
        NovoRadio(p, radios, QStringLiteral("Desconto"), {QStringLiteral("Por Venda"), QStringLiteral("Por Item")});
    l->addLayout(radios);

    auto* gp = new QGroupBox(QStringLiteral("Padrões da venda"), p);
    auto* g = new QGridLayout(gp);
    int linha = 0;
    // Places a label and a combo in the left (0) or right (1) half of the current row, and moves
    // to the next row only after the right one. Calls must therefore alternate 0 and 1. A combo is
    // created when the pointer is still null, so the members have to start out null; one that
    // already points to a widget is placed as it is.
    auto par = [&](QLabel*& rotulo, QComboBox*& combo, const QString& caption, int coluna) {
      rotulo = new QLabel(caption, gp);
      combo = combo ? combo : new QComboBox(gp);
      combo->setMinimumContentsLength(16);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      g->addWidget(rotulo, linha, coluna * 2);
      g->addWidget(combo, linha, coluna * 2 + 1);
      if (coluna == 1) ++linha;
    };
    // Receives the labels that nobody needs later. Labels hidden by AplicarChaves get a member of
    // their own.
    QLabel* lx = nullptr;
    par(lblModoVenda, cbModoVenda, QStringLiteral("Modo de Venda"), 0);
    par(lblEstoquePadrao, cbEstoquePadrao, QStringLiteral("Tabela de Estoque Padrão"), 1);
    par(lblPrecoPadrao, cbPrecoPadrao, QStringLiteral("Tabela de Preço Padrão"), 0);
    par(lx, cbCaixaPadrao, QStringLiteral("Caixa Padrão"), 1);
    par(lx, cbCaixaSuprimentoSangria, QStringLiteral("Caixa Padrão Suprimento/Sangria"), 0);
    par(lx, cbBalanca, QStringLiteral("Balança"), 1);
    par(lx, cbContaVenda, QStringLiteral("Conta Caixa padrão"), 0);
    par(lx, cbContaFrete, QStringLiteral("Conta Caixa Frete"), 1);
    par(lx, cbContaComissao, QStringLiteral("Conta Caixa Comissão Terceiros"), 0);
    par(lx, cbContaEstorno, QStringLiteral("Conta Caixa Estorno"), 1);
    par(lx, cbContaSuprimento, QStringLiteral("Conta Caixa Suprimento"), 0);
    par(lx, cbContaSangria, QStringLiteral("Conta Caixa Sangria"), 1);
    par(lx, cbContaBatEntrada, QStringLiteral("Conta Caixa Batimento Entrada"), 0);
    par(lx, cbContaBatSaida, QStringLiteral("Conta Caixa Batimento Saída"), 1);
    par(lx, cbContaRT, QStringLiteral("Conta Caixa RT"), 0);
    par(lx, cbContaTaxaCartao, QStringLiteral("Conta Caixa Taxa Cartão"), 1);
    cbTipoComissao = new TComboBoxEx2(gp);
    // par takes a reference to a QComboBox pointer, which cannot bind to a TComboBoxEx2 pointer,
    // hence this local. As it is not null, par places the existing widget and creates nothing.
    QComboBox* tc = cbTipoComissao;
    par(lx, tc, QStringLiteral("Tipo de Comissão"), 0);
    seMetaVisita = new QSpinBox(gp);
    EditEx::TornarInteira(seMetaVisita);
    // The default QSpinBox range is 0 to 99 and would clamp a larger stored goal while loading;
    // the full int range shows the number as stored.
    seMetaVisita->setRange(INT_MIN, INT_MAX);
    // The commission type went into the left half, so linha has not advanced yet: sixteen combos
    // fill rows 0 to 7, and this pair shares row 8 with it. The increment below is what par would
    // have done after a right half.
    g->addWidget(new QLabel(QStringLiteral("Meta Semanal"), gp), linha, 2);
    g->addWidget(seMetaVisita, linha, 3);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Cliente venda balcão padrão"), gp), linha, 0);
    edtClienteBalcao = new QLineEdit(gp);
    edtClienteBalcao->setReadOnly(true);
    btnCliente = BotaoProcurar(gp);
    g->addWidget(CampoComBotao(gp, edtClienteBalcao, btnCliente), linha, 1, 1, 3);
    l->addWidget(gp);
    cbModoVenda->addItems({QStringLiteral("[0] Varejo"), QStringLiteral("[1] Atacado"), QStringLiteral("[2] Atacarejo")});
    // These items carry no code, as the scale is stored by its position in the list. New models
    // belong at the end, or stations already configured would switch to another scale.
    cbBalanca->addItems({QStringLiteral("Toledo MGV"), QStringLiteral("Toledo Manual"), QStringLiteral("Ramuza Manual")});
    cbTipoComissao->addItems({QStringLiteral("[0] Normal"), QStringLiteral("[4] Parcela Única")});

    auto* go = new QGroupBox(QStringLiteral("Outros"), p);
    auto* go2 = new QGridLayout(go);
    cbHabilitarDadosVeiculo = new QCheckBox(QStringLiteral("Habilitar dados de Veículos"), go);
    cbGerarEntrega = new QCheckBox(QStringLiteral("Gerar Entrega"), go);
    cbGerarCarne = new QCheckBox(QStringLiteral("Gerar Carnê e Promissoria"), go);
    cbBloquearFinalizacao = new QCheckBox(QStringLiteral("Bloquear Finalização"), go);
    go2->addWidget(cbHabilitarDadosVeiculo, 0, 0);
    go2->addWidget(cbGerarEntrega, 0, 1);
    go2->addWidget(cbGerarCarne, 1, 0);
    go2->addWidget(cbBloquearFinalizacao, 1, 1);
    go2->addWidget(new QLabel(QStringLiteral("Obs. Adicional:"), go), 2, 0, 1, 2);
    mmObsAdicional = new QPlainTextEdit(go);
    mmObsAdicional->setTabChangesFocus(true);
    mmObsAdicional->setFixedHeight(70);
    // Setting the text inside the handler emits textChanged again, but the second pass sees
    // exactly kMaxObsAdicional characters and stops. A paste that brings the text to 503 is cut to
    // 500 in one extra round.
    connect(mmObsAdicional, &QPlainTextEdit::textChanged, this, [this] {
      const QString t = mmObsAdicional->toPlainText();
      if (t.size() > kMaxObsAdicional) mmObsAdicional->setPlainText(t.left(kMaxObsAdicional));
    });
    go2->addWidget(mmObsAdicional, 3, 0, 1, 2);
    l->addWidget(go);
    l->addStretch();
  }

  // ---- Ordem de servico ----
  tsOS = Pagina(PageControl1, QStringLiteral("Ordem de servico"), p);
  {
    auto* f = new QFormLayout(p);
    cbOperadorOS = new QComboBox(p);
    cbStatusOS = new QComboBox(p);
    f->addRow(QStringLiteral("Operador padrão"), cbOperadorOS);
    f->addRow(QStringLiteral("Status inicial"), cbStatusOS);
  }

  // ---- Estoque ----
  tsEstoque = Pagina(PageControl1, QStringLiteral("Estoque"), p);
  {
    auto* l = new QVBoxLayout(p);
    auto* f = new QFormLayout;
    lblEstoqueUso = new QLabel(QStringLiteral("Tabela de Estoque USO/CONSUMO"), p);
    lblEstoqueEnt = new QLabel(QStringLiteral("Tabela de Estoque Entrada NFe"), p);
    lblEstoqueSaida = new QLabel(QStringLiteral("Tabela de Estoque Saída NFe"), p);
    cbEstoqueUso = new QComboBox(p);
    cbEstoqueEnt = new QComboBox(p);
    cbEstoqueSaida = new QComboBox(p);
    f->addRow(lblEstoqueUso, cbEstoqueUso);
    f->addRow(lblEstoqueEnt, cbEstoqueEnt);
    f->addRow(lblEstoqueSaida, cbEstoqueSaida);
    l->addLayout(f);
    gbNFe = new QGroupBox(QStringLiteral("NF-e"), p);
    auto* fn = new QFormLayout(gbNFe);
    mmInfCpl = new QPlainTextEdit(gbNFe);
    mmInfCpl->setTabChangesFocus(true);
    mmInfCpl->setFixedHeight(90);
    fn->addRow(QStringLiteral("Informações Complementares"), mmInfCpl);
    edtEspecie = new QLineEdit(gbNFe);
    edtMarca = new QLineEdit(gbNFe);
    fn->addRow(QStringLiteral("Especie"), edtEspecie);
    fn->addRow(QStringLiteral("Marca"), edtMarca);
    l->addWidget(gbNFe);
    l->addStretch();
  }

  // ---- Email ----
  tsEmail = Pagina(PageControl1, QStringLiteral("Email"), p);
  {
    auto* f = new QFormLayout(p);
    edtNomeRemetente = new QLineEdit(p);
    edtEmailRemetente = new QLineEdit(p);
    edtUsuarioEmail = new QLineEdit(p);
    edtSenhaEmail = Segredo(p);
    edtPortaEmail = new QLineEdit(p);
    edtServidorSMTP = new QLineEdit(p);
    f->addRow(QStringLiteral("Nome Remetente"), edtNomeRemetente);
    f->addRow(QStringLiteral("Email Remetente"), edtEmailRemetente);
    f->addRow(QStringLiteral("Usuário"), edtUsuarioEmail);
    f->addRow(QStringLiteral("Senha"), edtSenhaEmail);
    f->addRow(QStringLiteral("Porta"), edtPortaEmail);
    f->addRow(QStringLiteral("Servidor SMTP"), edtServidorSMTP);
  }

  // ---- Impressoras Matriciais ----
  tsImpressoras = new QWidget;
  PageControl1->addTab(tsImpressoras, QStringLiteral("Impressoras Matriciais"));
  {
    auto* l = new QVBoxLayout(tsImpressoras);
    // An in-memory model of two columns, name and address. Edits stay here until GravarImpressoras
    // copies the rows to the database, so cancelling the form leaves the stored printers as they
    // were.
    zqImpressoras = new QStandardItemModel(0, 2, this);
    zqImpressoras->setHorizontalHeaderLabels({QStringLiteral("Impressora"), QStringLiteral("Comunicação")});
    DBGridEx1 = new TDBGridEx(tsImpressoras);
    DBGridEx1->setModel(zqImpressoras);
    DBGridEx1->horizontalHeader()->setStretchLastSection(true);
    DBGridEx1->setColumnWidth(0, 220);
    // Routes the grid's key presses through eventFilter, where DBGridEx1KeyDown handles insertion
    // and deletion.
    DBGridEx1->installEventFilter(this);
    // Connected after setModel, since setting a model gives the view a new selection model and a
    // connection made earlier would listen to the old one. Leaving a row for another one is the
    // moment when it is checked; moving between the cells of one row is not.
    connect(DBGridEx1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
              // Removing or restoring a row also moves the current row. Without this flag such a
              // move would start another check inside the one already running, or check a row that
              // is just being deleted.
              if (fValidandoLinha) return;
              if (anterior.isValid() && anterior.row() != atual.row()) zqImpressorasBeforePost(anterior.row());
            });
    l->addWidget(DBGridEx1);
    l->addWidget(new QLabel(QStringLiteral("Insert ou seta para baixo na última linha: nova impressora.  "
                                           "Delete: exclui a impressora."),
                            tsImpressoras));
  }

  // ---- Buttons ----
  auto* barra = new QHBoxLayout;
  barra->addStretch();
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"));
  BtnCancel = FormBase::NovoBotao(this, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                  QStringLiteral("Cancelar e Sair"));
  barra->addWidget(BtnOk);
  barra->addWidget(BtnCancel);
  raiz->addLayout(barra);

  // Wraps a handler so that its body runs inside FormBase::Protegido. Handlers that query, write
  // or open dialogs can throw, and an exception must not escape from a slot into the Qt event
  // loop. The toggled handlers below go unwrapped, as they only change the state of widgets.
  auto protegido = [](auto f) { return [f] { FormBase::Protegido(f); }; };
  connect(BtnOk, &QPushButton::clicked, this, protegido([this] { BtnOkClick(); }));
  connect(BtnCancel, &QPushButton::clicked, this, protegido([this] { BtnCancelClick(); }));
  connect(cbControleDoCaixa, &QCheckBox::toggled, this, [this] { cbControleDoCaixaClick(); });
  connect(cbBatimentoCaixa, &QCheckBox::toggled, this, [this] { cbBatimentoCaixaClick(); });
  connect(cbAtivarCartaoFidelidade, &QCheckBox::toggled, this, [this] { cbAtivarCartaoFidelidadeClick(); });
  // activated fires only when the user picks an item, not when code changes the index.
  // CarregarValores therefore calls cbNatOpFidelidadeChange itself after selecting the stored
  // nature.
  connect(cbNatOpFidelidade, &QComboBox::activated, this, protegido([this] { cbNatOpFidelidadeChange(); }));
  connect(cbUsarUniDanfe, &QCheckBox::toggled, this, [this] { cbUsarUniDanfeClick(); });
  connect(btnArqConfigUniNFe, &QPushButton::clicked, this, protegido([this] { btnArqConfigUniNFeClick(); }));
  connect(btnCaminhoUniDANFE, &QPushButton::clicked, this, protegido([this] { btnCaminhoUniDANFEClick(); }));
  connect(BitBtn5, &QPushButton::clicked, this, protegido([this] { BitBtn5Click(); }));
  connect(btnArquivoCA, &QPushButton::clicked, this, protegido([this] { btnArquivoCAClick(); }));
  connect(BitBtn3, &QPushButton::clicked, this, protegido([this] { BitBtn3Click(); }));
  connect(BitBtn1, &QPushButton::clicked, this, protegido([this] { BitBtn1Click(); }));
  connect(btnCliente, &QPushButton::clicked, this, protegido([this] { btnClienteClick(); }));
}

// Hides controls according to the program's switches without removing them. Hidden fields outside
// the service-order tab are still loaded and saved, so their stored values survive a save made
// while the switch hides them.
void TfrmConfiguracoesLivres::AplicarChaves() {
  lblQtdeLoteABS->setVisible(ChavesPrograma::PostoCombustivel);
  seQtdeLoteABS->setVisible(ChavesPrograma::PostoCombustivel);
  cbCalcPerda->setVisible(ChavesPrograma::PostoCombustivel);
  // The tab is hidden and not removed, so tsOS keeps its place in the tab widget and the pointers
  // to its combos stay valid for CarregarValores.
  PageControl1->setTabVisible(PageControl1->indexOf(tsOS), ChavesPrograma::OrdemServico);
  const bool mostrar = !ChavesPrograma::OcultarModoVenda;
  for (QWidget* w : std::initializer_list<QWidget*>{lblModoVenda, cbModoVenda, lblEstoquePadrao, cbEstoquePadrao,
                                                    lblPrecoPadrao, cbPrecoPadrao, lblEstoqueUso, cbEstoqueUso,
                                                    lblEstoqueEnt, cbEstoqueEnt, lblEstoqueSaida, cbEstoqueSaida})
    w->setVisible(mostrar);
}

// Fills the combos with "[code] description" items. It has to run once and before CarregarValores:
// the lists are appended to without being cleared, and a code can be selected only if its item is
// there.
void TfrmConfiguracoesLivres::CarregarListas() {
  QSqlDatabase c = fSessao;
  cbNatOpFidelidade->addItems(ListaCodigoDescricao(
      c, QStringLiteral("SELECT * FROM nat_op WHERE tipo= \"S\" ORDER BY descricao"), QStringLiteral("idNatOp"),
      QStringLiteral("descricao"), QStringLiteral("Sem Nat. Op."), false));

  const QStringList estoques = ListaCodigoDescricao(
      c, QStringLiteral("SELECT idEstoque, descricao FROM estoque WHERE status = \"A\" ORDER BY idEstoque"),
      QStringLiteral("idEstoque"), QStringLiteral("descricao"), QString(), false);
  cbEstoquePadrao->addItems(estoques);
  for (QComboBox* cb : {cbEstoqueUso, cbEstoqueEnt, cbEstoqueSaida}) {
    // The leading item has no code in brackets, and CodigoOuZero stores it as "0". The sale's
    // default table above has no such item, which is why it is saved through CodigoEscolhido.
    cb->addItem(QStringLiteral("- Todos"));
    cb->addItems(estoques);
  }
  const QStringList precos = ListaCodigoDescricao(
      c, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos WHERE status = \"A\" ORDER BY idTabelaPreco"),
      QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QStringLiteral("Padrão"), false);
  cbPrecoPadrao->addItems(precos);
  // "All tables" is offered only when the list holds more than one item. Its code is the letter T,
  // so the stored price table is text and not necessarily a number.
  if (precos.size() > 1) cbPrecoPadrao->addItem(QStringLiteral("[T] Todos"));

  const QStringList caixas = ListaCodigoDescricao(
      c, QStringLiteral("SELECT idCaixa, descricao FROM caixas WHERE tipo = \"C\""), QStringLiteral("idCaixa"),
      QStringLiteral("descricao"), QString(), false);
  cbCaixaPadrao->addItems(caixas);
  cbCaixaSuprimentoSangria->addItems(caixas);

  // One line per account combo: the entry type to list and the transfer filter of
  // ListaContasCaixaTransferencia. Supply and withdrawal take transfer accounts (1), while the
  // remaining combos exclude them (2).
  struct Conta {
    QComboBox* combo;
    const char* tipo;
    int transferencia;
  };
  for (const Conta& k : {Conta{cbContaVenda, "C", 2}, Conta{cbContaFrete, "D", 2}, Conta{cbContaComissao, "D", 2},
                         Conta{cbContaEstorno, "D", 2}, Conta{cbContaSuprimento, "C", 1},
                         Conta{cbContaBatEntrada, "C", 2}, Conta{cbContaRT, "D", 2}, Conta{cbContaSangria, "D", 1},
                         Conta{cbContaBatSaida, "D", 2}, Conta{cbContaTaxaCartao, "D", 2}})
    k.combo->addItems(ListaContasCaixaTransferencia(c, QLatin1String(k.tipo), k.transferencia));

  if (ChavesPrograma::OrdemServico) {
    // A failure in the service-order queries empties the combo and lets the form open, where the
    // lists above pass their errors on. Each list has its own try block, so one failing does not
    // cost the other.
    try {
      cbOperadorOS->addItems(ListaCodigoDescricao(
          c,
          QStringLiteral("SELECT DISTINCT o.idOperador, o.login FROM acesso_operadores o"
                         " JOIN setores_por_operador so ON so.idOperador = o.idOperador"
                         " JOIN setores_status ss ON ss.idSetor = so.idSetor"
                         " JOIN status s ON s.idStatus = ss.idStatus"
                         " WHERE o.tipo = \"U\" AND o.status = 0 AND s.tipo = \"C\" ORDER BY o.idOperador"),
          QStringLiteral("idOperador"), QStringLiteral("login"), QString(), false));
    } catch (const std::exception&) {
      cbOperadorOS->clear();
    }
    try {
      cbStatusOS->addItems(ListaCodigoDescricao(
          c, QStringLiteral("SELECT idStatus, nome FROM status WHERE tipo = \"C\" ORDER BY idStatus"),
          QStringLiteral("idStatus"), QStringLiteral("nome"), QString(), false));
    } catch (const std::exception&) {
      cbStatusOS->clear();
    }
  }
}

// Puts stored values into the controls, with a default for each key that has none. Group and key
// names must match those in BtnOkClick letter by letter; a key changed on one side only would load
// its default and leave the old row behind.
void TfrmConfiguracoesLivres::CarregarValores() {
  const QString ig = QStringLiteral("InfoGeral");
  auto b = [this](const QString& g, const char* k, bool padrao) {
    return Ler(g, QLatin1String(k), padrao).toBool();
  };
  auto s = [this](const QString& g, const char* k, const QString& padrao) {
    return Ler(g, QLatin1String(k), padrao).toString();
  };
  auto i = [this](const QString& g, const char* k, int padrao) { return Ler(g, QLatin1String(k), padrao).toInt(); };

  // Geral
  cbAlterarPrecoCompra->setChecked(b(ig, "AlterarPrecoCompra", false));
  cbBloquearCpfCnpj->setChecked(b(ig, "BloquearCpfCnpjRepetido", false));
  cbNaoExigirCpfCnpj->setChecked(b(ig, "NaoExigirCpfCnpj", false));
  cbOtimizarListaProdutos->setChecked(b(ig, "OtimizarListaProdutos", false));
  cbControleDoCaixa->setChecked(b(ig, "ControleDoCaixa", false));
  cbBatimentoCaixa->setChecked(b(ig, "BatimentoDoCaixa", true));
  cbInformarMotivoDiferenca->setChecked(b(ig, "InformarMotivoDiferenca", true));
  cbPriorizarCredito->setChecked(b(ig, "PriorizarCredito", false));
  cbExibirAniversariantes->setChecked(b(ig, "ExibirAniversariantes", false));
  // The default equals the lower bound of the spin box, so an unset value passes through
  // unchanged.
  seQtdeLoteABS->setValue(i(QStringLiteral("POSTO"), "QtdeLoteABS", 30));
  cbCalcPerda->setChecked(b(QStringLiteral("POSTO"), "CalcPerda", true));
  // Called by hand because toggled fires only on a change: a box that starts unchecked and loads
  // false emits nothing, and the dependent boxes would keep their initial visibility.
  cbControleDoCaixaClick();
  cbBatimentoCaixaClick();

  const QString cf = QStringLiteral("CartaoFidelidade");
  cbAtivarCartaoFidelidade->setChecked(b(cf, "Ativado", false));
  edtPontosPorValorPago->setText(s(cf, "PontosPorValorPago", QStringLiteral("1")));
  edtPontosPorValorVenda->setText(s(cf, "PontosPorValorDeVenda", QStringLiteral("1")));
  edtValidadePontos->setText(s(cf, "ValidadePontos", QStringLiteral("1")));
  edtInfAdFisco->setText(s(cf, "InfAdFiscoFidelidade", QString()));
  cbAtivarCartaoFidelidadeClick();
  // The nature must be selected before its CFOP list is built, since cbNatOpFidelidadeChange reads
  // the chosen code and then selects the stored CFOP within that list.
  cbNatOpFidelidade->SetIndexByCode(Ler(cf, QStringLiteral("natOp"), 0), 0);
  cbNatOpFidelidadeChange();

  // NFe
  const QString nfe = QStringLiteral("NFe");
  fEmissorNFe = i(nfe, "EmissorNFe", 1);
  edtArqConfigUniNFe->setText(s(ig, "arqConfigUniNFe", QString()));
  EscolherCodigo(cbTpEmissao, s(ig, "tpEmissao", QStringLiteral("1")));
  edtMotivoContingencia->setText(s(ig, "motivoContingencia", QString()));
  // Where nothing is stored, what works on this system: the A1 file away
  // from Windows, the program's own schema folder.
  edtPastaSchemas->setText(ConfigNFe::PastaSchemas(fSessao));
  const int pagina = ConfigNFe::TipoCertificado(fSessao);
  // Any type other than 0 opens the second tab. The save writes the tab index, so such a value
  // comes back as 1.
  pgcCertificado->setCurrentIndex(pagina == 0 ? 0 : 1);
  edtCaminhoCertificado->setText(s(nfe, "CaminhoCertificado", QString()));
  edtSenhaCertificado->setText(ConfigNFe::SenhaCertificado(fSessao));
  edtArquivoCA->setText(ConfigNFe::ArquivoCA(fSessao));
  lblAmbienteNFe->setText(Empresa.Ambiente == 1
                              ? QStringLiteral("Produção (alterado nas configurações da empresa)")
                              : QStringLiteral("Homologação (alterado nas configurações da empresa)"));
  edtNumeroSerie->setText(s(nfe, "numeroSerieCertificado", QString()));
  cbHttpIndy->setChecked(b(nfe, "httpIndy", false));
  // The UniNFe path, the reason and the emission type can be edited only with emitter 1. With
  // another emitter they are locked, yet the save writes them back as loaded.
  const bool unine = fEmissorNFe == 1;
  edtArqConfigUniNFe->SetReadOnlyEx(!unine);
  edtMotivoContingencia->SetReadOnlyEx(!unine);
  btnArqConfigUniNFe->setEnabled(unine);
  cbTpEmissao->setEnabled(unine);
  // Settings from this object belong to the station and not to the database, which is why
  // BtnOkClick writes them separately, after the commit.
  TConfigIni* ini = TConfigIni::GetInstance();
  cbUsarUniDanfe->setChecked(ini->NFE().UsarUniDANFE());
  edtCaminhoUniDANFE->setText(ini->NFE().CaminhoUniDANFE());
  cbUsarUniDanfeClick();

  // Contas
  const QString ct = QStringLiteral("contas");
  edtDiasAtrazo->setText(s(ct, "DiasAtrazo", QStringLiteral("0")));
  edtMulta->setText(s(ct, "multa", QStringLiteral("0,00")));
  edtJuros->setText(s(ct, "juros", QStringLiteral("0,00")));
  cbMultaJurosRelatorios->setChecked(b(ct, "MultaJurosRelatorios", false));
  edtDiasAntecipado->setText(s(ct, "DiasAntecipado", QStringLiteral("0")));
  edtDesconto->setText(s(ct, "desconto", QStringLiteral("0,00")));
  cbNovaParcela->setChecked(b(ct, "NovaParcela", false));
  edtDiasAddVencimento->setText(s(ct, "DiasAddVencimento", QStringLiteral("0")));

  // Vendas
  bool ok = true;
  // The stored text stays in this member only if it could not be deciphered; after a good read it
  // is cleared. A non-empty member thus means "unreadable", and BtnOkClick relies on that to tell
  // a password the user emptied from one that could not be shown.
  fSenhaDescontoGuardada = s(ig, "SenhaDesconto", QString());
  edtSenhaDesconto->setText(Decifrar(fSenhaDescontoGuardada, ok));
  if (ok) fSenhaDescontoGuardada.clear();
  fSenhaClienteGuardada = s(ig, "SenhaCliente", QString());
  edtSenhaCliente->setText(Decifrar(fSenhaClienteGuardada, ok));
  if (ok) fSenhaClienteGuardada.clear();
  EscolherRadio(rgTelaInicial, ini->TelaInicial());
  EscolherRadio(rgMostrarPrecoCusto, i(ig, "MostrarPrecoCusto", 1));
  EscolherRadio(rgTipoDesconto, i(ig, "TipoDesconto", 0));
  EscolherCodigo(cbEstoquePadrao, s(ig, "idEstoquePadraoVenda", QString()));
  EscolherCodigo(cbPrecoPadrao, s(ig, "idPrecoPadraoVenda", QString()));
  EscolherCodigo(cbModoVenda, s(ig, "ModoVenda", QString()));
  EscolherCodigo(cbContaVenda, s(ig, "codContasCaixaVenda", QString()), -1);
  EscolherCodigo(cbContaFrete, s(ig, "codContaCaixaFrete", QString()), -1);
  EscolherCodigo(cbContaComissao, s(ig, "codContaCaixaComissaoTerceiros", QString()), -1);
  EscolherCodigo(cbContaEstorno, s(ig, "codContaCaixaEstorno", QString()), -1);
  EscolherCodigo(cbContaSuprimento, s(ig, "codContasCaixaSuprimento", QString()), -1);
  EscolherCodigo(cbContaBatEntrada, s(ig, "codContasCaixaBatEntrada", QString()), -1);
  const QString vd = QStringLiteral("vendas");
  edtClienteBalcao->setText(s(vd, "clienteVendaBalcaoPadrao", QString()));
  EscolherCodigo(cbCaixaPadrao, QString::number(ini->IdCaixa()), -1);
  EscolherCodigo(cbContaRT, s(ig, "codContasCaixaRT", QString()), -1);
  EscolherCodigo(cbCaixaSuprimentoSangria, s(ig, "idCaixaSuprimentoSangria", QString()), -1);
  EscolherCodigo(cbContaSangria, s(ig, "codContasCaixaSangria", QString()), -1);
  // Checks the stored position against the list: with three models, 0 to 2 are selected, while 3
  // or a negative number leaves the combo blank. A blank combo is saved as 0.
  cbBalanca->setCurrentIndex(ini->TipoBalanca() >= 0 && ini->TipoBalanca() < cbBalanca->count() ? ini->TipoBalanca()
                                                                                                  : -1);
  EscolherCodigo(cbContaBatSaida, s(ig, "codContasCaixaBatSaida", QString()), -1);
  // This key is under "Vendas" with a capital, while its neighbours use "vendas". Loading and
  // saving both spell it this way, so a change has to be made in both places.
  mmObsAdicional->setPlainText(s(QStringLiteral("Vendas"), "ObsAdicional", QString()));
  cbHabilitarDadosVeiculo->setChecked(b(vd, "HabilitarDadosVeiculo", false));
  cbGerarEntrega->setChecked(ini->GerarEntrega());
  cbGerarCarne->setChecked(b(vd, "GerarCarnePromissoria", false));
  cbTipoComissao->SetIndexByCode(Ler(ig, QStringLiteral("TipoComissao"), 0), 0);
  EscolherCodigo(cbContaTaxaCartao, s(ig, "codContasCaixaTaxaCartao", QString()), -1);
  cbBloquearFinalizacao->setChecked(ini->BloquearFinalizacao());
  seMetaVisita->setValue(i(vd, "metavisita", 20));

  // Ordem de servico
  EscolherCodigo(cbOperadorOS, s(QStringLiteral("OS"), "Operador", QStringLiteral("0")), -1);
  EscolherCodigo(cbStatusOS, s(QStringLiteral("OS"), "status", QStringLiteral("0")), -1);

  // Estoque
  const QString nf = QStringLiteral("NFE");
  EscolherCodigo(cbEstoqueUso, s(nf, "EstoquePadraoUSO", QString()));
  EscolherCodigo(cbEstoqueEnt, s(nf, "EstoquePadraoEnt", QString()));
  EscolherCodigo(cbEstoqueSaida, s(nf, "EstoquePadraoSaida", QString()));
  // Tax regime code 1 is the Simples Nacional, whose invoices carry this notice. It is a default
  // only: once anything has been saved under infCplNFe, the stored text is used.
  const QString infCplPadrao =
      Empresa.CRT == 1 ? QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\n"
                                        "DOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS.")
                       : QString();
  mmInfCpl->setPlainText(s(ig, "infCplNFe", infCplPadrao));
  edtEspecie->setText(s(ig, "especie", QString()));
  edtMarca->setText(s(ig, "marca", QString()));

  // Email
  const auto& caixa = TDefTarvECF::CaixaPostalPadrao();
  const QString em = QStringLiteral("Email");
  // Fields with nothing stored show the program's default mailbox, its address serving as name,
  // sender and user. What is shown is what gets saved, so the first save turns these defaults into
  // stored settings. Port 587 is the standard one for mail submission.
  edtNomeRemetente->setText(s(em, "NomeRemetente", caixa.Endereco));
  edtEmailRemetente->setText(s(em, "EmailRemetente", caixa.Endereco));
  edtUsuarioEmail->setText(s(em, "UsuarioEmail", caixa.Endereco));
  edtSenhaEmail->setText(s(em, "SenhaEmail", caixa.Senha));
  edtPortaEmail->setText(s(em, "PortaEmail", QStringLiteral("587")));
  edtServidorSMTP->setText(s(em, "ServidorSMTP", caixa.ServidorSMTP));
}

// Rebuilds the grid from the table. The grid is cleared after the query has succeeded, so a
// failing query throws with the previous rows still in place.
void TfrmConfiguracoesLivres::CarregarImpressoras() {
  QSqlQuery q(fSessao);
  q.prepare(QStringLiteral("SELECT chave AS Impressora, valor AS \"Comunicação\" FROM configuracoes WHERE grupo = ?"
                           " ORDER BY chave"));
  q.addBindValue(kGrupoImpressoras);
  if (!q.exec()) throw Exception(QStringLiteral("Impressoras matriciais\r") + q.lastError().text());
  zqImpressoras->removeRows(0, zqImpressoras->rowCount());
  while (q.next()) {
    auto* nome = new QStandardItem(q.value(0).toString());
    // The stored text is kept a second time under UserRole. zqImpressorasBeforePost uses it to
    // restore a row whose edit is refused, and its absence marks a row typed in by the user.
    nome->setData(q.value(0).toString(), Qt::UserRole);
    auto* valor = new QStandardItem(q.value(1).toString());
    valor->setData(q.value(1).toString(), Qt::UserRole);
    zqImpressoras->appendRow({nome, valor});
  }
}

// The order matters: controls exist before the switches hide them, lists are full before a value
// is selected in them, and printers come from the same session before its reads are closed.
void TfrmConfiguracoesLivres::FormCreate() {
  CriarControles();
  AplicarChaves();
  CarregarListas();
  CarregarValores();
  CarregarImpressoras();
  // What was only read ends here: the session holds no snapshot while the form is open.
  fSessao.rollback();
  PageControl1->setCurrentIndex(0);
  resize(960, 720);
}

// ---------------------------------------------------------------------------
void TfrmConfiguracoesLivres::cbControleDoCaixaClick() {
  const bool v = cbControleDoCaixa->isChecked();
  cbBatimentoCaixa->setVisible(v);
  cbInformarMotivoDiferenca->setVisible(v);
  // Sets the final visibility of the reason box, which depends on both check boxes: with cash
  // control on and reconciliation off, the line above shows it and this call hides it again.
  cbBatimentoCaixaClick();
}

// Uses the checked states and not the visibility of the boxes, so the result is right even before
// the form is shown. A hidden box keeps its check mark and is saved with it.
void TfrmConfiguracoesLivres::cbBatimentoCaixaClick() {
  cbInformarMotivoDiferenca->setVisible(cbBatimentoCaixa->isChecked() && cbControleDoCaixa->isChecked());
}

// Disabled fields keep their text and are still saved. ValidarFidelidade skips them while the card
// is off, so an incomplete card setup does not block saving.
void TfrmConfiguracoesLivres::cbAtivarCartaoFidelidadeClick() {
  const bool v = cbAtivarCartaoFidelidade->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{edtPontosPorValorPago, edtPontosPorValorVenda, edtValidadePontos,
                                                    cbNatOpFidelidade, cbCfopFidelidade, edtInfAdFisco})
    w->setEnabled(v);
}

// Rebuilds the CFOP list for the chosen nature and selects the stored CFOP again. It ends with a
// rollback, so it must not be called between the first Gravar and the commit of BtnOkClick, where
// it would discard what was already written.
void TfrmConfiguracoesLivres::cbNatOpFidelidadeChange() {
  cbCfopFidelidade->clear();
  // The code comes from the program's own list of natures; only an integer reaches the statement.
  bool ok = false;
  // The number goes into the SQL as text, so it passes through an integer first. A code that is
  // not a number, or an empty one, becomes -1, a value meant to match no nature and to leave the
  // list empty.
  const qlonglong natOp = cbNatOpFidelidade->GetCode().toString().toLongLong(&ok);
  const QString codigo = ok ? QString::number(natOp) : QStringLiteral("-1");
  cbCfopFidelidade->addItems(ListaCodigoDescricao(
      fSessao,
      QStringLiteral("SELECT codCfop, descricao FROM cfops WHERE SUBSTRING(codCFOP, 1, 1) = 5 AND idNatOp = ") +
          codigo + QStringLiteral(" ORDER BY codCfop"),
      QStringLiteral("codCfop"), QStringLiteral("descricao"), QString(), false));
  // The filter above keeps codes that start with 5, so 5102 can appear and 6102 cannot. If the
  // stored CFOP does not belong to the nature just chosen, the lookup falls back to the given
  // default.
  cbCfopFidelidade->SetIndexByCode(Ler(QStringLiteral("CartaoFidelidade"), QStringLiteral("cfop"), 0), 0);
  fSessao.rollback();
}

// Typing and browsing are locked together, so the path cannot be changed while UniDANFE is off.
// The path itself stays in the field and is saved either way.
void TfrmConfiguracoesLivres::cbUsarUniDanfeClick() {
  const bool v = cbUsarUniDanfe->isChecked();
  edtCaminhoUniDANFE->SetReadOnlyEx(!v);
  btnCaminhoUniDANFE->setEnabled(v);
}

void TfrmConfiguracoesLivres::btnArqConfigUniNFeClick() {
  QString arquivo;
  if (!ServicosConfiguracoesLivres().SelecionarArquivo(this, QStringLiteral("Arquivo de configuração do UNI NFe"),
                                                       QStringLiteral("UniNfeConfig.xml"), QString(),
                                                       QStringLiteral("UniNfeConfig|UniNfeConfig.xml"), arquivo))
    return;
  QString cnpj = Empresa.CNPJ;
  // The company number is reduced to its digits, as it would appear in a folder name:
  // 11.222.333/0001-81 becomes 11222333000181, and a path such as
  // C:\UniNFe\11222333000181\UniNfeConfig.xml is accepted.
  cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  // Without the emptiness test a company with no CNPJ would accept any file, because contains is
  // true for an empty string.
  if (!cnpj.isEmpty() && arquivo.contains(cnpj)) {
    edtArqConfigUniNFe->setText(arquivo);
    return;
  }
  Mensagem(QStringLiteral("O arquivo selecionado não pertence a esta empresa."), windowTitle(),
           MB::OK | MB::ICONINFORMATION);
}

void TfrmConfiguracoesLivres::btnCaminhoUniDANFEClick() {
  QString arquivo;
  if (ServicosConfiguracoesLivres().SelecionarArquivo(
          this, QStringLiteral("Selecione o Exe do UniDANFE"), edtCaminhoUniDANFE->text(), QStringLiteral("*.exe"),
          QStringLiteral("Arquivos EXE (*.exe)|*.exe|Todos os Arquivos (*.*)|*.*"), arquivo))
    edtCaminhoUniDANFE->setText(arquivo);
}

void TfrmConfiguracoesLivres::BitBtn5Click() {
  QString arquivo;
  if (ServicosConfiguracoesLivres().SelecionarArquivo(
          this, QStringLiteral("Selecione o Certificado"), edtCaminhoCertificado->text(), QStringLiteral("*.pfx"),
          QStringLiteral("Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*"), arquivo))
    edtCaminhoCertificado->setText(arquivo);
}

void TfrmConfiguracoesLivres::btnArquivoCAClick() {
  QString arquivo;
  if (ServicosConfiguracoesLivres().SelecionarArquivo(
          this, QStringLiteral("Selecione o arquivo da autoridade certificadora"), edtArquivoCA->text(),
          QStringLiteral("*.pem"), QStringLiteral("Certificados (*.pem *.crt *.cer)|*.pem;*.crt;*.cer|Todos os Arquivos (*.*)|*.*"),
          arquivo))
    edtArquivoCA->setText(arquivo);
}

void TfrmConfiguracoesLivres::BitBtn3Click() {
  QString serie;
  if (ServicosConfiguracoesLivres().SelecionarCertificado(this, serie)) edtNumeroSerie->setText(serie);
}

void TfrmConfiguracoesLivres::BitBtn1Click() {
  QString pasta = edtPastaSchemas->text();
  if (!ServicosConfiguracoesLivres().SelecionarPasta(this, QStringLiteral("Selecionar pasta de Schemas."), pasta))
    return;
  // The field keeps a trailing separator: C:\Schemas becomes C:\Schemas\, and a path that already
  // ends in either kind of slash is left alone.
  if (!pasta.endsWith('\\') && !pasta.endsWith('/')) pasta += QStringLiteral("\\");
  edtPastaSchemas->setText(pasta);
}

// Lets the user pick the default counter-sale customer. The result is kept as a single text, "[12]
// Name", and that whole text is what BtnOkClick stores, not just the code.
void TfrmConfiguracoesLivres::btnClienteClick() {
  btnCliente->setFocus();
  // The aliases ID and RazaoSocial are required by ListaAuxiliar, which reads those two names. The
  // LIKE "%%" tests match any text, so the list starts with the customers that have at least one
  // of these columns filled.
  const QStringList sql = {
      QStringLiteral("SELECT idPessoa AS ID, razaoSocial AS RazaoSocial, nomeFantasia AS NomeFantasia,"),
      QStringLiteral("  cpfCnpj AS \"CPF/CNPJ\", cidade AS Cidade, uf AS UF, bairro AS Bairro, endereco AS Endereco,"),
      QStringLiteral("  numero AS Numero, complemento AS Complemento, fone1 AS Fone1, fone2 AS Fone2, email AS Email"),
      QStringLiteral("FROM pessoas"),
      QStringLiteral("WHERE tpCliente = \"S\" AND ("),
      QStringLiteral("  idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\" OR nomeFantasia LIKE \"%%\" OR cpfCnpj LIKE \"%%\""),
      QStringLiteral("  OR cidade LIKE \"%%\" OR uf LIKE \"%%\" OR bairro LIKE \"%%\" OR endereco LIKE \"%%\" OR numero LIKE"
                     " \"%%\" OR complemento LIKE \"%%\" OR fone1 LIKE \"%%\" OR fone2 LIKE \"%%\" OR email LIKE \"%%\")"),
      QStringLiteral("ORDER BY idPessoa")};
  QVariantMap linha;
  const bool ok =
      ServicosConfiguracoesLivres().ListaAuxiliar(this, fSessao, QStringLiteral("Lista auxiliar de Clientes"), sql, linha);
  // Runs whether or not a customer was chosen, since opening the list has read from the session in
  // both cases.
  fSessao.rollback();
  if (ok)
    edtClienteBalcao->setText(QStringLiteral("[") + linha.value(QStringLiteral("ID")).toString() + QStringLiteral("] ") +
                              linha.value(QStringLiteral("RazaoSocial")).toString());
}

// ---------------------------------------------------------------------------
// Printers
bool TfrmConfiguracoesLivres::zqImpressorasBeforePost(int linha) {
  // A row outside the model counts as valid. The index may come from a selection change that
  // refers to a row already gone.
  if (linha < 0 || linha >= zqImpressoras->rowCount()) return true;
  QStandardItem* nome = zqImpressoras->item(linha, 0);
  QStandardItem* valor = zqImpressoras->item(linha, 1);
  QString mensagem;
  if (!nome || nome->text().trimmed().isEmpty())
    mensagem = QStringLiteral("Digite o nome da Impressora.");
  else if (!valor || valor->text().trimmed().isEmpty())
    mensagem = QStringLiteral("Digite o endereço da Impressora.");
  if (mensagem.isEmpty()) return true;
  // Raised before the message box and lowered after the repair, because both can move the current
  // row and the selection handler would otherwise check again. Later edits must keep the two
  // assignments paired on each path.
  fValidandoLinha = true;
  Mensagem(mensagem, windowTitle(), MB::OK);
  // Cancelling the row: a new one goes away, a stored one gets its values back.
  if (nome && nome->data(Qt::UserRole).isValid()) {
    // Both cells go back to what was loaded, even if only one was wrong. Example: a stored printer
    // renamed to blank with a new address gets its old name and its old address.
    nome->setText(nome->data(Qt::UserRole).toString());
    if (valor) valor->setText(valor->data(Qt::UserRole).toString());
  } else {
    zqImpressoras->removeRow(linha);
  }
  fValidandoLinha = false;
  // False is returned even though the row has been repaired, so the caller stops and the user can
  // look at the result before saving again.
  return false;
}

// Returns true when the key was dealt with, and eventFilter then keeps it from the grid. False
// leaves the grid's normal behaviour, such as Down moving to the next row.
bool TfrmConfiguracoesLivres::DBGridEx1KeyDown(int tecla) {
  const QModelIndex atual = DBGridEx1->currentIndex();
  if (tecla == Qt::Key_Delete) {
    if (zqImpressoras->rowCount() == 0 || !atual.isValid()) return false;
    // Deleting changes the current row, and the handler would then check the previous one; the
    // flag lets an incomplete row be deleted without a complaint.
    fValidandoLinha = true;
    zqImpressoras->removeRow(atual.row());
    fValidandoLinha = false;
    return true;
  }
  // No current cell counts as being on the last row, so Down also starts the first printer of an
  // empty grid.
  const bool ultima = !atual.isValid() || atual.row() == zqImpressoras->rowCount() - 1;
  if (tecla == Qt::Key_Insert || (tecla == Qt::Key_Down && ultima)) {
    // The row being left has to be complete before another is added. On a refusal the key is still
    // consumed, as the message has been shown and the row restored or removed.
    if (atual.isValid() && !zqImpressorasBeforePost(atual.row())) return true;
    // The new items carry no UserRole data, which is how zqImpressorasBeforePost recognises a new
    // row and removes it when it is left incomplete. The model takes ownership of both items.
    zqImpressoras->appendRow({new QStandardItem, new QStandardItem});
    DBGridEx1->setCurrentIndex(zqImpressoras->index(zqImpressoras->rowCount() - 1, 0));
    DBGridEx1->edit(DBGridEx1->currentIndex());
    return true;
  }
  return false;
}

// Sees the key presses delivered to the grid itself. Returning true ends their delivery; anything
// else goes on to the base class.
bool TfrmConfiguracoesLivres::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == DBGridEx1 && ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (DBGridEx1KeyDown(k->key())) return true;
  }
  return QWidget::eventFilter(obj, ev);
}

bool TfrmConfiguracoesLivres::ValidarImpressoras() {
  // Goes from the last row up and stops at the first one refused. As the check may remove that
  // row, counting down keeps the remaining indexes valid. Each attempt to save thus reports at
  // most one incomplete printer.
  for (int r = zqImpressoras->rowCount() - 1; r >= 0; --r)
    if (!zqImpressorasBeforePost(r)) {
      PageControl1->setCurrentWidget(tsImpressoras);
      return false;
    }
  QStringList nomes;
  for (int r = 0; r < zqImpressoras->rowCount(); ++r) {
    // Names are compared trimmed and in capitals, so "Caixa" and "CAIXA " count as the same
    // printer. The items can be used without a null test because the loop above has passed the
    // row, and it refuses a row with a missing cell.
    const QString n = zqImpressoras->item(r, 0)->text().trimmed().toUpper();
    if (nomes.contains(n)) {
      Mensagem(QStringLiteral("A impressora \"%1\" está repetida.").arg(zqImpressoras->item(r, 0)->text().trimmed()),
               windowTitle(), MB::OK | MB::ICONINFORMATION);
      PageControl1->setCurrentWidget(tsImpressoras);
      return false;
    }
    nomes << n;
  }
  return true;
}

void TfrmConfiguracoesLivres::GravarImpressoras() {
  // A failing statement throws, and the catch in BtnOkClick rolls back. This is what makes
  // deleting and inserting again acceptable: the old printers come back if any insert fails.
  auto executar = [this](const QString& sql, const QVariantList& valores) {
    QSqlQuery q(fSessao);
    q.prepare(sql);
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) throw Exception(QStringLiteral("Impressoras matriciais\r") + q.lastError().text());
  };
  // The stored names that are gone or renamed are removed first, so that a
  // name moved from one row to another never collides.
  QStringList antigos;
  {
    // The names are collected in full and the query is gone at the end of this block, before the
    // deletes run on the same session.
    QSqlQuery q(fSessao);
    q.prepare(QStringLiteral("SELECT chave FROM configuracoes WHERE grupo = ?"));
    q.addBindValue(kGrupoImpressoras);
    if (!q.exec()) throw Exception(QStringLiteral("Impressoras matriciais\r") + q.lastError().text());
    while (q.next()) antigos << q.value(0).toString();
  }
  // Each stored printer is deleted, unchanged ones included, and the grid is then inserted whole.
  // Swapping the names of two printers therefore works without passing through a duplicate key.
  // ValidarImpressoras must have run before, as the inserts count on filled cells and distinct
  // names.
  for (const QString& antigo : antigos)
    executar(QStringLiteral("DELETE FROM configuracoes WHERE grupo = ? AND chave = ?"), {kGrupoImpressoras, antigo});
  for (int r = 0; r < zqImpressoras->rowCount(); ++r)
    executar(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?)"),
             {kGrupoImpressoras, zqImpressoras->item(r, 0)->text().trimmed(), zqImpressoras->item(r, 1)->text().trimmed()});
}

// ---------------------------------------------------------------------------
bool TfrmConfiguracoesLivres::ValidarFidelidade() {
  // Checks the card fields in turn and stops at the first bad one. A value out of range gives a
  // message and false, while text that is not a number throws from LerValor or LerInteiro. In both
  // cases the Geral tab is opened and the field gets the focus.
  if (!cbAtivarCartaoFidelidade->isChecked()) return true;
  auto parar = [this](const QString& mensagem, QWidget* edit) {
    Mensagem(mensagem, windowTitle(), MB::OK | MB::ICONINFORMATION);
    PageControl1->setCurrentWidget(tsGeral);
    edit->setFocus();
    return false;
  };
  // Used when a conversion throws: it moves the focus without a message, since the exception being
  // passed on carries its own text.
  auto pararNoErro = [this](QWidget* edit) {
    PageControl1->setCurrentWidget(tsGeral);
    edit->setFocus();
  };
  try {
    const QString pago = edtPontosPorValorPago->text().trimmed();
    // Any amount above zero is accepted here, whereas the sale factor further down must be at
    // least 1: "0,5" passes this test and fails that one.
    if (pago.isEmpty() || LerValor(pago) <= 0)
      return parar(QStringLiteral("O fator Pontos por valor pago deve ser maior que zero"), edtPontosPorValorPago);
  } catch (...) {
    pararNoErro(edtPontosPorValorPago);
    throw;
  }
  try {
    const QString validade = edtValidadePontos->text().trimmed();
    // The empty test comes first so that LerInteiro is not reached with nothing to convert. The
    // accepted months are 1 to 9999, both included.
    if (validade.isEmpty() || LerInteiro(validade) < 1 || LerInteiro(validade) > 9999)
      return parar(QStringLiteral("A validade dos pontos deve ser maior que zero e menor que ou igual a 9999"),
                   edtValidadePontos);
  } catch (...) {
    pararNoErro(edtValidadePontos);
    throw;
  }
  try {
    const QString venda = edtPontosPorValorVenda->text().trimmed();
    if (venda.isEmpty() || LerValor(venda) < 1)
      return parar(QStringLiteral("O fator Pontos por valor de venda deve ser maior ou igual a 1"),
                   edtPontosPorValorVenda);
  } catch (...) {
    pararNoErro(edtPontosPorValorVenda);
    throw;
  }
  return true;
}

// Saves in three stages: checks, one database transaction, then the files outside it. The form
// closes only if the first two succeed; a failed check returns and a database error is passed on,
// and in both cases the user's edits stay on screen.
void TfrmConfiguracoesLivres::BtnOkClick() {
  // Every check runs before anything is written: a stopped save leaves no trace.
  if (!ValidarFidelidade()) return;
  if (!ValidarImpressoras()) return;
  if (!UValidadores::ValidarEmail(edtEmailRemetente->text().trimmed(), true)) {
    Mensagem(QStringLiteral("E-mail do remetente inválido."), windowTitle(), MB::OK | MB::ICONERROR);
    PageControl1->setCurrentWidget(tsEmail);
    edtEmailRemetente->setFocus();
    return;
  }

  // The second tab needs the Windows certificate store. Where it is not available the save stops,
  // and the form moves to the A1 tab, the one that can be used on this system.
  if (pgcCertificado->currentIndex() == 1 && !ConfigNFe::RepositorioWindowsDisponivel()) {
    Mensagem(ConfigNFe::MensagemRepositorioWindows(), windowTitle(), MB::OK | MB::ICONERROR);
    PageControl1->setCurrentWidget(tsNFe);
    pgcCertificado->setCurrentIndex(0);
    return;
  }

  const QString ig = QStringLiteral("InfoGeral");
  const QString nfe = QStringLiteral("NFe");
  const QString cf = QStringLiteral("CartaoFidelidade");
  const QString ct = QStringLiteral("contas");
  const QString vd = QStringLiteral("vendas");
  // Read once, since the code is used twice: for the database row here and for the UniNFe file
  // after the commit. The two then hold the same value.
  const QString tpEmis = CodigoEscolhido(cbTpEmissao);
  const QString caixa = CodigoEscolhido(cbCaixaPadrao);
  try {
    // 1. Geral
    Gravar(ig, QStringLiteral("AlterarPrecoCompra"), cbAlterarPrecoCompra->isChecked());
    Gravar(ig, QStringLiteral("BloquearCpfCnpjRepetido"), cbBloquearCpfCnpj->isChecked());
    Gravar(ig, QStringLiteral("NaoExigirCpfCnpj"), cbNaoExigirCpfCnpj->isChecked());
    Gravar(ig, QStringLiteral("OtimizarListaProdutos"), cbOtimizarListaProdutos->isChecked());
    Gravar(ig, QStringLiteral("ControleDoCaixa"), cbControleDoCaixa->isChecked());
    Gravar(ig, QStringLiteral("BatimentoDoCaixa"), cbBatimentoCaixa->isChecked());
    Gravar(ig, QStringLiteral("InformarMotivoDiferenca"), cbInformarMotivoDiferenca->isChecked());
    Gravar(ig, QStringLiteral("PriorizarCredito"), cbPriorizarCredito->isChecked());
    Gravar(ig, QStringLiteral("ExibirAniversariantes"), cbExibirAniversariantes->isChecked());
    Gravar(QStringLiteral("POSTO"), QStringLiteral("QtdeLoteABS"), seQtdeLoteABS->value());
    Gravar(QStringLiteral("POSTO"), QStringLiteral("CalcPerda"), cbCalcPerda->isChecked());
    // 2. NFe
    Gravar(ig, QStringLiteral("arqConfigUniNFe"), edtArqConfigUniNFe->text());
    Gravar(ig, QStringLiteral("tpEmissao"), tpEmis);
    Gravar(ig, QStringLiteral("dhEntradaContingencia"), ServicosConfiguracoesLivres().Agora());
    Gravar(ig, QStringLiteral("motivoContingencia"), edtMotivoContingencia->text());
    Gravar(nfe, QStringLiteral("pastaSchemas"), edtPastaSchemas->text());
    // The tab index is the stored type, and CarregarValores turns it back into a tab.
    Gravar(nfe, QStringLiteral("TipoCertificado"), pgcCertificado->currentIndex());
    Gravar(nfe, QStringLiteral("CaminhoCertificado"), edtCaminhoCertificado->text());
    // The password goes through ProtegerSenhaCertificado on its way out, the counterpart of the
    // SenhaCertificado call that fills the field.
    Gravar(nfe, QStringLiteral("SenhaCertificado"), ConfigNFe::ProtegerSenhaCertificado(edtSenhaCertificado->text()));
    Gravar(nfe, QStringLiteral("ArquivoCA"), edtArquivoCA->text().trimmed());
    Gravar(nfe, QStringLiteral("numeroSerieCertificado"), edtNumeroSerie->text());
    Gravar(nfe, QStringLiteral("httpIndy"), cbHttpIndy->isChecked());
    // 6. Loyalty card
    Gravar(cf, QStringLiteral("Ativado"), cbAtivarCartaoFidelidade->isChecked());
    Gravar(cf, QStringLiteral("PontosPorValorPago"), edtPontosPorValorPago->text());
    Gravar(cf, QStringLiteral("ValidadePontos"), edtValidadePontos->text());
    Gravar(cf, QStringLiteral("PontosPorValorDeVenda"), edtPontosPorValorVenda->text());
    Gravar(cf, QStringLiteral("InfAdFiscoFidelidade"), edtInfAdFisco->text());
    Gravar(cf, QStringLiteral("natOp"), cbNatOpFidelidade->GetCode());
    Gravar(cf, QStringLiteral("cfop"), cbCfopFidelidade->GetCode());
    // 7. Contas
    Gravar(ct, QStringLiteral("DiasAntecipado"), edtDiasAntecipado->text());
    Gravar(ct, QStringLiteral("desconto"), edtDesconto->text());
    Gravar(ct, QStringLiteral("NovaParcela"), cbNovaParcela->isChecked());
    Gravar(ct, QStringLiteral("DiasAddVencimento"), edtDiasAddVencimento->text());
    Gravar(ct, QStringLiteral("DiasAtrazo"), edtDiasAtrazo->text());
    Gravar(ct, QStringLiteral("multa"), edtMulta->text());
    Gravar(ct, QStringLiteral("juros"), edtJuros->text());
    Gravar(ct, QStringLiteral("MultaJurosRelatorios"), cbMultaJurosRelatorios->isChecked());
    // 8. Passwords, enciphered (one that could not be read back is kept as stored until retyped)
    auto cifrada = [](const QLineEdit* e, const QString& guardada) {
      // guardada is filled only for a password that could not be deciphered. With the field left
      // empty, that stored text is written back unchanged; typing a new password replaces it. If
      // the old one was readable and the user cleared the field, the next line stores an empty
      // value.
      if (!guardada.isEmpty() && e->text().isEmpty()) return guardada;
      return e->text().isEmpty() ? QString() : UValidadores::Criptografar(e->text(), CodigoSistema, kAlfabetoSenhas);
    };
    Gravar(ig, QStringLiteral("SenhaDesconto"), cifrada(edtSenhaDesconto, fSenhaDescontoGuardada));
    Gravar(ig, QStringLiteral("SenhaCliente"), cifrada(edtSenhaCliente, fSenhaClienteGuardada));
    // 9.-11. Vendas
    Gravar(ig, QStringLiteral("MostrarPrecoCusto"), rgMostrarPrecoCusto->checkedId());
    Gravar(ig, QStringLiteral("TipoDesconto"), rgTipoDesconto->checkedId());
    Gravar(ig, QStringLiteral("codContasCaixaVenda"), CodigoEscolhido(cbContaVenda));
    Gravar(ig, QStringLiteral("codContaCaixaFrete"), CodigoEscolhido(cbContaFrete));
    Gravar(ig, QStringLiteral("codContaCaixaComissaoTerceiros"), CodigoEscolhido(cbContaComissao));
    Gravar(QStringLiteral("Vendas"), QStringLiteral("ObsAdicional"), mmObsAdicional->toPlainText());
    Gravar(vd, QStringLiteral("HabilitarDadosVeiculo"), cbHabilitarDadosVeiculo->isChecked());
    Gravar(vd, QStringLiteral("GerarCarnePromissoria"), cbGerarCarne->isChecked());
    Gravar(ig, QStringLiteral("codContasCaixaRT"), CodigoEscolhido(cbContaRT));
    Gravar(ig, QStringLiteral("codContaCaixaEstorno"), CodigoEscolhido(cbContaEstorno));
    Gravar(ig, QStringLiteral("ModoVenda"), CodigoEscolhido(cbModoVenda));
    Gravar(vd, QStringLiteral("clienteVendaBalcaoPadrao"), edtClienteBalcao->text());
    Gravar(vd, QStringLiteral("metavisita"), seMetaVisita->value());
    Gravar(ig, QStringLiteral("codContasCaixaTaxaCartao"), CodigoEscolhido(cbContaTaxaCartao));
    Gravar(ig, QStringLiteral("idCaixaSuprimentoSangria"), CodigoEscolhido(cbCaixaSuprimentoSangria));
    Gravar(ig, QStringLiteral("codContasCaixaSuprimento"), CodigoEscolhido(cbContaSuprimento));
    Gravar(ig, QStringLiteral("codContasCaixaSangria"), CodigoEscolhido(cbContaSangria));
    Gravar(ig, QStringLiteral("codContasCaixaBatEntrada"), CodigoEscolhido(cbContaBatEntrada));
    Gravar(ig, QStringLiteral("codContasCaixaBatSaida"), CodigoEscolhido(cbContaBatSaida));
    Gravar(ig, QStringLiteral("TipoComissao"), cbTipoComissao->GetCode());
    Gravar(ig, QStringLiteral("idEstoquePadraoVenda"), CodigoEscolhido(cbEstoquePadrao));
    // 12. Estoque
    const QString nf = QStringLiteral("NFE");
    Gravar(nf, QStringLiteral("EstoquePadraoUSO"), CodigoOuZero(cbEstoqueUso));
    Gravar(nf, QStringLiteral("EstoquePadraoEnt"), CodigoOuZero(cbEstoqueEnt));
    Gravar(nf, QStringLiteral("EstoquePadraoSaida"), CodigoOuZero(cbEstoqueSaida));
    Gravar(ig, QStringLiteral("especie"), edtEspecie->text());
    Gravar(ig, QStringLiteral("marca"), edtMarca->text());
    Gravar(ig, QStringLiteral("infCplNFe"), mmInfCpl->toPlainText());
    Gravar(ig, QStringLiteral("idPrecoPadraoVenda"), CodigoOuZero(cbPrecoPadrao));
    // The service-order lists exist only with that switch on; otherwise the
    // stored choices are left alone.
    if (ChavesPrograma::OrdemServico) {
      Gravar(QStringLiteral("OS"), QStringLiteral("Operador"), CodigoEscolhido(cbOperadorOS));
      Gravar(QStringLiteral("OS"), QStringLiteral("status"), CodigoEscolhido(cbStatusOS));
    }
    // 13. Email
    const QString em = QStringLiteral("Email");
    Gravar(em, QStringLiteral("NomeRemetente"), edtNomeRemetente->text());
    Gravar(em, QStringLiteral("EmailRemetente"), edtEmailRemetente->text());
    Gravar(em, QStringLiteral("UsuarioEmail"), edtUsuarioEmail->text());
    Gravar(em, QStringLiteral("SenhaEmail"), edtSenhaEmail->text());
    Gravar(em, QStringLiteral("PortaEmail"), edtPortaEmail->text());
    Gravar(em, QStringLiteral("ServidorSMTP"), edtServidorSMTP->text());
    // The printers, in the same unit of work.
    GravarImpressoras();
    // A commit can fail without throwing, so its result is turned into an exception. The catch
    // below then treats it like any failed write, and the station file is not reached.
    if (!fSessao.commit()) throw Exception(QStringLiteral("Salvar configurações\r") + fSessao.lastError().text());
  } catch (...) {
    // Undoes the whole save, printers included, and passes the error on to the wrapper around the
    // button's handler. The form stays open with its contents.
    fSessao.rollback();
    throw;
  }

  // The station file, once the rows are safe.
  TConfigIni* ini = TConfigIni::GetInstance();
  // The station file is outside the transaction and cannot be rolled back, so it is changed only
  // after the commit. A save that failed earlier leaves it untouched.
  ini->NFE().SetUsarUniDANFE(cbUsarUniDanfe->isChecked());
  ini->NFE().SetCaminhoUniDANFE(edtCaminhoUniDANFE->text());
  ini->SetTelaInicial(rgTelaInicial->checkedId() < 0 ? 0 : rgTelaInicial->checkedId());
  // With no cash box selected the code is empty and toInt gives 0. The running program's
  // IdCaixaAtual is changed only when a box was chosen, so a blank combo does not take the current
  // one away from the session in progress.
  ini->SetIdCaixa(caixa.toInt());
  if (!caixa.isEmpty()) IdCaixaAtual = caixa.toInt();
  ini->SetGerarEntrega(cbGerarEntrega->isChecked());
  ini->SetBloquearFinalizacao(cbBloquearFinalizacao->isChecked());
  // currentIndex is -1 for a blank combo, which is stored as 0, the first scale in the list.
  ini->SetTipoBalanca(cbBalanca->currentIndex() < 0 ? 0 : cbBalanca->currentIndex());

  // The emission type also goes to the UniNFe settings file (best effort).
  const QString uninfe = edtArqConfigUniNFe->text().trimmed();
  // The result is ignored on purpose: by now the settings are committed, and a missing or
  // unsuitable XML file does not stop the form from closing.
  if (!uninfe.isEmpty() && QFileInfo::exists(uninfe)) GravarTpEmisUniNFe(uninfe, tpEmis);

  close();
}

void TfrmConfiguracoesLivres::BtnCancelClick() { close(); }

// Reached from both buttons, through close, and from the window's own close control. After a
// successful save the rollback finds nothing pending.
void TfrmConfiguracoesLivres::closeEvent(QCloseEvent* e) {
  // Whatever the session holds uncommitted is the form's own and goes with it.
  fSessao.rollback();
  QWidget::closeEvent(e);
  // Last step, because the form is handed over to the main window here and nothing after it uses
  // this object. Without a main window the form simply closes.
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

// Replaces the text of one element inside an existing XML file, working on its bytes. Parsing and
// writing the document out again would alter formatting that the other program put there. Each
// doubt ends in false with the file not written, so a caller can treat the update as optional.
bool TfrmConfiguracoesLivres::GravarTpEmisUniNFe(const QString& arquivo, const QString& tpEmis) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  f.close();
  // The declared encoding comes from the XML declaration; the text is then
  // decoded with it and read as text, so that the reader's offsets count
  // characters of that same text (a byte-order mark not counted).  Only
  // <tpEmis> directly under the root is replaced; every other byte of the file
  // stays as it was.
  QString declarada;
  {
    QXmlStreamReader cabecalho(bytes);
    // Stops at the start of the document, where the encoding is known, or at the end or an error,
    // where the name stays empty and UTF-8 is assumed below.
    while (!cabecalho.atEnd() && cabecalho.readNext() != QXmlStreamReader::StartDocument) {
    }
    declarada = cabecalho.documentEncoding().toString();
  }
  const auto codificacao = QStringConverter::encodingForName(
      declarada.isEmpty() ? QByteArrayLiteral("UTF-8") : declarada.toLatin1());
  // An unknown encoding name gives no value. The UTF-16 and UTF-32 forms are refused because the
  // checks on the bytes further down look for "<", "/" and ">" as single bytes, which holds for
  // UTF-8 and Latin-1.
  if (!codificacao || *codificacao == QStringConverter::Utf16 || *codificacao == QStringConverter::Utf16LE ||
      *codificacao == QStringConverter::Utf16BE || *codificacao == QStringConverter::Utf32 ||
      *codificacao == QStringConverter::Utf32LE || *codificacao == QStringConverter::Utf32BE)
    return false;
  // Length of a UTF-8 byte-order mark, 3 or 0. It is left out of the decoded text and added back
  // in posicao, so character counts and byte positions stay in step.
  const qsizetype marca = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  QStringDecoder decodificar(*codificacao);
  const QString texto = decodificar(bytes.mid(marca));
  QXmlStreamReader xml(texto);
  // Depth of the open elements: the root is 1 and its direct children are 2. A tpEmis nested
  // deeper is passed over, and once inicio is set a second one at this level is ignored too.
  int profundidade = 0;
  qint64 inicio = -1, fim = -1;
  while (!xml.atEnd()) {
    const auto t = xml.readNext();
    if (t == QXmlStreamReader::StartElement) {
      ++profundidade;
      if (profundidade == 2 && xml.name() == QLatin1String("tpEmis") && inicio < 0) {
        // The reader has just consumed the start tag, so the offset points behind its ">". In
        // <r><tpEmis>1</tpEmis></r> that is 11, and after the element has been read fim is 21,
        // behind the closing tag.
        inicio = xml.characterOffset();
        xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (xml.hasError()) return false;
        fim = xml.characterOffset();
        // readElementText has consumed the end tag, so the EndElement branch will not see it.
        // Without this the depth would stay one too high, and the elements that follow would be
        // counted as nested.
        --profundidade;
      }
    } else if (t == QXmlStreamReader::EndElement) {
      --profundidade;
    }
  }
  if (xml.hasError() || inicio < 0) return false;
  // Searches backwards from the end of the element for its closing tag; in the example it is found
  // at 12, so the value is the single character from 11 to 12. An element written as <tpEmis/> has
  // no closing tag, the search lands before inicio or finds nothing, and the next line gives up.
  const qsizetype fechamento = texto.lastIndexOf(QStringLiteral("</"), fim - 1);
  if (fechamento < inicio) return false;
  // Turns a character count into a byte position by encoding the text up to that point. "ã" is one
  // character but two bytes in UTF-8, so an accent earlier in the file shifts the two numbers
  // apart. An encoder keeps state between calls, hence a new one each time.
  auto posicao = [&](qsizetype caracteres) {
    QStringEncoder codificar(*codificacao);
    return marca + QByteArray(codificar(QStringView(texto).left(caracteres))).size();
  };
  const qsizetype de = posicao(inicio), ate = posicao(fechamento);
  // Last check against the real bytes: the value must start right after a ">" and end right before
  // a "</". If decoding and encoding do not give back the same bytes, for instance after an
  // invalid sequence, the positions are off and the file is left alone.
  if (de < 1 || de > ate || bytes.mid(ate, 2) != "</" || bytes.at(de - 1) != '>') return false;
  QStringEncoder codificar(*codificacao);
  // Escaped so that the value cannot break the markup; a code such as 9 passes through unchanged.
  const QByteArray valor = codificar(tpEmis.toHtmlEscaped());
  try {
    // Joins the bytes before the value, the new value and the bytes from the closing tag on. In
    // the example "1" becomes "9" and the other 24 bytes are the same. A write error raised as
    // Exception becomes false; other exception types pass through.
    GravarArquivoInteiro(arquivo, bytes.left(de) + valor + bytes.mid(ate));
  } catch (const Exception&) {
    return false;
  }
  return true;
}
