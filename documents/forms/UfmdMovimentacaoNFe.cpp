/*
 * Edits a fiscal note, entry or exit, with its items, instalments and referenced documents on one
 * form. The movement row is the shared state: handlers put it in edit with MestreEmEdicao, write
 * fields by name with Definir and then refresh the editors. Work on other tables ahead of the save
 * goes into fUnidade, a transaction that a successful save confirms and that closing the form
 * otherwise drops. Saving checks the header, then the items, then the books, and writes prices,
 * accounts and the record under a savepoint. The nature of operation sets the items' CFOPs and
 * taxes, and the items in turn give the header its totals.
 */
#include "documents/forms/UfmdMovimentacaoNFe.h"
#include "shell/forms/EditEx.h"

#include "core/uSysErrors.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/ULivrosEscritos.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uBLL.h"
#include "core/uHelpers.h"
#include "dfe/uValidarChave.h"
#include "documents/uEnviosNFe.h"
#include "documents/uSaidaMercadoria.h"
#include "finance/accounts/UFinanceiro.h"
#include "registers/Blo/Impostos.h"
#include "sale/records/uCalculo.h"
#include "sale/till/UControleCaixa.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/forms/UTelasComum.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

// Set by AplicarNatureza from the transferencia flag of the nature. As a global it reflects the
// nature applied last, not that of a particular movement.
bool NaturezaTransferencia = false;

namespace {

// Index and code part ways at the end: code 9 sits at index 5. FormCreate falls back to index 5
// and ValidarCabecalho tests indexes 0 to 2 for the carrier, so a change of order here has to be
// carried to both.
const QStringList& ItensFrete() {
  static const QStringList l = {QStringLiteral("[0] Contratação por conta do Emitente (CIF)"),
                                QStringLiteral("[1] Contratação por conta do Destinatário (FOB)"),
                                QStringLiteral("[2] Contratação por conta de Terceiros"),
                                QStringLiteral("[3] Transporte Próprio por conta do Emitente"),
                                QStringLiteral("[4] Transporte Próprio por conta do Destinatário"),
                                QStringLiteral("[9] Sem frete")};
  return l;
}

// Codes start at 1, so "[1] Marítima" has index 0. The entry is found by the code in brackets, not
// by its position.
const QStringList& ItensViaTransp() {
  static const QStringList l = {
      QStringLiteral("[1] Marítima"),      QStringLiteral("[2] Fluvial"),       QStringLiteral("[3] Lacustre"),
      QStringLiteral("[4] Aérea"),         QStringLiteral("[5] Postal"),        QStringLiteral("[6] Ferroviária"),
      QStringLiteral("[7] Rodoviária"),    QStringLiteral("[8] Conduto / Rede Transmissão"),
      QStringLiteral("[9] Meios Próprios"), QStringLiteral("[10] Entrada / Saída ficta"),
      QStringLiteral("[11] Courier"),      QStringLiteral("[12] Handcarry")};
  return l;
}

// The code in brackets of the selected entry: "[3] Ajuste" gives "3". Without a selection the
// result is empty, which the checks treat as nothing chosen.
QString CodigoDe(const QComboBox* c) { return c->currentIndex() < 0 ? QString() : CodigoEntreColchetes(c->currentText()); }

// An empty code selects padrao directly, and -1 there leaves the combo without a selection. When
// the index changes, setCurrentIndex emits currentIndexChanged, so the form's handlers can run
// from inside this call.
void SelecionarCodigo(QComboBox* c, const QString& codigo, int padrao) {
  QStringList itens;
  for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
  c->setCurrentIndex(codigo.isEmpty() ? padrao : IndiceDoCodigo(itens, codigo, padrao, false));
}

// Decimals as the server writes them (money is read from the text).
QSqlQuery Consulta(QSqlDatabase conexao) {
  QSqlQuery q(conexao);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  return q;
}

// Times are kept and shown to the second.
QTime SemMilissegundos(const QTime& t) { return QTime(t.hour(), t.minute(), t.second()); }

bool EditandoQ(const TQuery* q) { return TelasMovimento::Editando(q); }

Currency MoedaQ(const QSqlQuery& q, int i) { return MoedaDoBanco(q.value(i)); }

// A caption above an editor bound to a field of the movement.
TDBEditEx* EditorMov(FormBase::TLigacaoCampos* campos, QWidget* pai, QGridLayout* g, int linha, int coluna,
                     const char* campo, const QString& rotulo, int largura, bool travado = false, int vao = 1) {
  // The object name and the binding both come from campo, so it must match the dataset field. The
  // width is counted in average characters plus 16 pixels: 44 characters of 7 pixels give 324.
  auto* e = new TDBEditEx(pai);
  e->setObjectName(QStringLiteral("dbe") + QLatin1String(campo));
  e->setMinimumWidth(largura * e->fontMetrics().averageCharWidth() + 16);
  g->addWidget(TelasMovimento::Rotulado(pai, rotulo, e), linha, coluna, 1, vao, Qt::AlignLeft | Qt::AlignTop);
  campos->Ligar(e, QString::fromLatin1(campo));
  if (travado) TelasMovimento::TravarEditor(e);
  return e;
}

// Unlike EditorMov, this binds no field. The form's own code carries the selection between combo
// and record, so a new combo needs both a load and a store.
TComboBoxEx2* ComboMov(QWidget* pai, QGridLayout* g, int linha, int coluna, const char* nome, const QString& rotulo,
                       int largura, int vao = 1) {
  auto* c = new TComboBoxEx2(pai);
  c->setObjectName(QLatin1String(nome));
  c->setMinimumWidth(largura * c->fontMetrics().averageCharWidth() + 24);
  g->addWidget(TelasMovimento::Rotulado(pai, rotulo, c), linha, coluna, 1, vao, Qt::AlignLeft | Qt::AlignTop);
  return c;
}

QPushButton* Reticencias(QWidget* pai, const char* nome, const QString& dica) {
  auto* b = new QPushButton(QStringLiteral(". . ."), pai);
  b->setObjectName(QLatin1String(nome));
  b->setToolTip(dica);
  b->setFixedWidth(34);
  return b;
}

// A state becomes "[SP] ", a code without description, so that CodigoDe reads it as it does the
// other combos. The states come from the cities table, so one without a city there is not offered.
QStringList ListaEstados(QSqlDatabase conexao) {
  QStringList l;
  QSqlQuery q = Consulta(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT DISTINCT uf FROM cidades ORDER BY uf"));
  while (q.next()) l << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ");
  return l;
}

// True when the first column of the first row is above zero; no row at all gives false. The
// statement must therefore return a count, with its placeholders in the order of valores.
bool ExecutarContagem(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q = Consulta(conexao);
  ExecutarSQLPreparado(q, sql, valores);
  return q.next() && q.value(0).toLongLong() > 0;
}

// The columns copied from a person row of the counterpart lookup.
const char* const kColunasPessoa =
    "SELECT p.idPessoa AS ID, p.tipo AS Tipo, p.razaoSocial AS `Razão Social`, p.nomeFantasia AS `Nome Fantasia`,"
    " p.cpfCnpj AS `CPF / CNPJ`, p.rgIe AS `RG / IE`, c.uf AS UF, c.cidade AS Cidade, p.codCidade AS `Cod. Cidade`,"
    " p.bairro AS Bairro, p.logradouro AS Logradouro, p.numero AS `Número`, p.complemento AS Complemento,"
    " p.cep AS cep, p.tel AS Telefone, p.email AS `e-mail`, p.codPais AS codPais";

// btnTransportadorClick reads the chosen row by these aliases, so renaming one here means renaming
// it there. ExibirLista finds a typed number through the ID alias.
const char* const kColunasTransportador =
    "SELECT p.idPessoa AS ID, p.razaoSocial AS `Razão Social`, p.cpfCnpj AS `CPF / CNPJ`, p.rgIe AS `RG / IE`,"
    " c.uf AS UF, c.cidade AS Cidade, p.bairro AS Bairro, p.logradouro AS Logradouro, p.numero AS `Número`,"
    " p.placaVeiculo AS Placa, p.ufVeiculo AS `UF Veic.`, p.rntc AS RNTC";

}  // namespace

// ===========================================================================

std::function<QDateTime()>& TfmdMovimentacaoNFe::Relogio() {
  // The clock is one static function shared by the forms of this class. It starts empty, and Agora
  // then reads the system time; assigning a function through the returned reference makes the
  // form's dates and times come from it instead.
  static std::function<QDateTime()> r;
  return r;
}

QDateTime TfmdMovimentacaoNFe::Agora() { return Relogio() ? Relogio()() : QDateTime::currentDateTime(); }

// Builds the header rows and the tabs and connects the handlers. The combos are filled and the
// stored values read later, in FormCreate. consultas is kept as a plain pointer, so it has to
// outlive the form.
TfmdMovimentacaoNFe::TfmdMovimentacaoNFe(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("fmdMovimentacaoNFe"));
  setWindowTitle(QStringLiteral("Nota Fiscal de ..."));
  setProperty("GrupoAcesso", QStringLiteral("Movimentação do Estoque"));
  // The lookups are shown through this replaceable function. The default runs the list as a modal
  // dialog, and ExibirLista compares its result with QDialog::Accepted.
  MostrarLista = [](TlstAuxiliar& l) { return l.exec(); };

  // Cancelled lines are drawn struck through.
  ModeloDetalhe = new TelasMovimento::TModeloEstilo(
      nullptr, QStringLiteral("cancelado"),
      [](const QString& v) {
        // The style follows from the cancelado value of the line alone: "S" or "s" strikes it
        // through and other values leave it plain.
        TelasMovimento::TEstiloLinha e;
        e.Riscado = v.toUpper() == QLatin1String("S");
        return e;
      },
      this);
  FormBase::LigarGrade(DBGridEx, ModeloDetalhe);
  SetMestre(consultas->dsMovimentacao, QStringLiteral("idMovimentacao"));
  SetDetalhe(consultas->dsItens);
  Ficha = QStringLiteral("TfchMovimentacaoNFe");
  DBGridEx->setFocusPolicy(Qt::ClickFocus);
  OnLocalizarClick = [this] { BtnLocalizarClick(); };

  // The rows below rely on Panel2 having a grid layout from the base form; the cast gives null for
  // another kind of layout.
  auto* g = qobject_cast<QGridLayout*>(Panel2->layout());
  pnlCabecalho = Panel2;
  // Row 0: key, nature and the document's choices.
  int c = 1;
  // The key over four columns and the choices after it, so that the form
  // fits the work area of a 1280-pixel screen.
  dbeChaveNFe = EditorMov(Campos, Panel2, g, 0, c, "chaveNFe", QStringLiteral("Chave da NFe"), 44, false, 4);
  // The counter skips the columns a control spans: the key takes 1 to 4, the nature 5 and 6, and
  // the three short combos 7, 8 and 9.
  c += 4;
  cbNatop = ComboMov(Panel2, g, 0, c, "cbNatop", QStringLiteral("Natureza de Operação"), 26, 2);
  c += 2;
  cbDocProprio = ComboMov(Panel2, g, 0, c++, "cbDocProprio", QStringLiteral("D. Próprio"), 7);
  cbSituacao = ComboMov(Panel2, g, 0, c++, "cbSituacao", QStringLiteral("Situação"), 10);
  cbFinalidade = ComboMov(Panel2, g, 0, c++, "cbFinalidade", QStringLiteral("Finalidade"), 12);
  // Row 1: numbering, dates.
  btnAIDF = Reticencias(Panel2, "btnAIDF", QStringLiteral("Lista auxiliar de AIDFs"));
  g->addWidget(btnAIDF, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
  dbeEspecie = EditorMov(Campos, Panel2, g, 1, 1, "especie", QStringLiteral("Espécie"), 6, true);
  dbeSerie = EditorMov(Campos, Panel2, g, 1, 2, "serie", QStringLiteral("Série"), 5);
  dbeAidf = EditorMov(Campos, Panel2, g, 1, 3, "aidf", QStringLiteral("AIDF"), 10);
  dbeNumNF = EditorMov(Campos, Panel2, g, 1, 4, "numNF", QStringLiteral("Número NF"), 10);
  dbeDtEmissao = EditorMov(Campos, Panel2, g, 1, 5, "dtEmissao", QStringLiteral("Dt. Emissão"), 10);
  dbeDtMovimentacao = EditorMov(Campos, Panel2, g, 1, 6, "dtMovimentacao", QStringLiteral("Dt. Movim."), 10);
  // The label is reached through the editor's parent, which holds the pair. It is kept because
  // FormCreate changes its wording by direction.
  lbDtMovimentacao = dbeDtMovimentacao->parentWidget()->findChild<QLabel*>();
  dbeHrMovimentacao = EditorMov(Campos, Panel2, g, 1, 7, "hrMovimentacao", QStringLiteral("Hr. Movi."), 8);
  dbeMotivoCancelamento =
      EditorMov(Campos, Panel2, g, 1, 8, "motivoCancelamento", QStringLiteral("Motiv. Cancelame."), 12);
  dbeIest = EditorMov(Campos, Panel2, g, 1, 9, "iest", QStringLiteral("IE Sub. Tributário"), 10);
  // Row 2: the counterpart.
  btnPessoa = Reticencias(Panel2, "btnPessoa", QStringLiteral("Lista auxiliar de Pessoas"));
  dbeNome = EditorMov(Campos, Panel2, g, 2, 1, "nomePessoa", QStringLiteral("Nome"), 34, false, 3);
  lbNome = dbeNome->parentWidget()->findChild<QLabel*>();
  g->addWidget(btnPessoa, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
  dbeCpfCnpj = EditorMov(Campos, Panel2, g, 2, 4, "cpfCnpj", QStringLiteral("CNPJ / CPF"), 16);
  dbeRgIe = EditorMov(Campos, Panel2, g, 2, 5, "rgIe", QStringLiteral("RG / IE"), 14);
  // The pattern lets through digits, dot, slash and hyphen. The hyphen comes first in the brackets
  // so that it is taken literally and not as a range.
  for (TDBEditEx* e : {dbeCpfCnpj, dbeRgIe})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-./0-9]*")), e));
  dbePais = EditorMov(Campos, Panel2, g, 2, 6, "pais", QStringLiteral("País"), 10, true);
  dbeCidade = EditorMov(Campos, Panel2, g, 2, 7, "cidade", QStringLiteral("Cidade"), 14, true);
  dbeUf = EditorMov(Campos, Panel2, g, 2, 8, "uf", QStringLiteral("UF"), 3, true);
  BitBtn3 = Reticencias(Panel2, "BitBtn3", QStringLiteral("Lista auxiliar de Cidades"));
  g->addWidget(BitBtn3, 2, 9, Qt::AlignLeft | Qt::AlignBottom);
  // Row 3: address, freight, contacts.
  dbeBairro = EditorMov(Campos, Panel2, g, 3, 1, "bairro", QStringLiteral("Bairro"), 14);
  dbeLogradouro = EditorMov(Campos, Panel2, g, 3, 2, "logradouro", QStringLiteral("Endereço"), 24, false, 2);
  dbeNumero = EditorMov(Campos, Panel2, g, 3, 4, "numero", QStringLiteral("Núm"), 6);
  dbeCep = EditorMov(Campos, Panel2, g, 3, 5, "cep", QStringLiteral("CEP"), 9);
  dbeComplemento = EditorMov(Campos, Panel2, g, 3, 6, "complemento", QStringLiteral("Complemento"), 12);
  cbFrete = ComboMov(Panel2, g, 3, 7, "cbFrete", QStringLiteral("Frete:"), 14, 1);
  cbFrete->SetAutoDrop(true);
  dbeTelefone = EditorMov(Campos, Panel2, g, 3, 8, "telefone", QStringLiteral("Telefone"), 12);
  // The dataset field is spelled "emial"; CopiarPessoa and the e-mail check use that same
  // spelling, so it has to change in all three places or in none.
  dbeEmail = EditorMov(Campos, Panel2, g, 3, 9, "emial", QStringLiteral("E-mail"), 10);

  // ---- The tabs under the items ----
  pcAbas = new QTabWidget(this);
  pcAbas->setObjectName(QStringLiteral("pcAbas"));
  // Sets the page member passed by reference and returns the page's grid, so one call both keeps
  // the tab for later and gives the layout to fill.
  auto pagina = [this](QWidget*& p, const char* nome, const QString& titulo) {
    p = new QWidget(pcAbas);
    p->setObjectName(QLatin1String(nome));
    pcAbas->addTab(p, titulo);
    auto* l = new QGridLayout(p);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setHorizontalSpacing(10);
    return l;
  };
  // Valores
  QGridLayout* gv = pagina(tsValores, "tsValores", QStringLiteral("Valores"));
  const std::pair<const char*, const char*> totais[] = {
      {"bcICMS", "Base ICMS"},       {"valICMS", "Valor ICMS"},          {"bcICMSST", "Base ICMS ST"},
      {"valICMSST", "Valor ICMS ST"}, {"valFCP", "Valor FCP"},           {"valFCPST", "Valor FCP ST"},
      {"valFCPSTRet", "Valor FCP Ret ST"}, {"valPIS", "Valor PIS"},     {"valCOFINS", "Valor COFINS"},
      {"valII", "Valor II"},         {"valIPI", "Valor IPI"},            {"totalBruto", "Valor Produtos"},
      {"valOutrasDespesas", "O. Despesas"}, {"valDesconto", "Desconto"}, {"valFrete", "Valor Frete"},
      {"valSeguro", "Valor Seguro"}, {"totalLiquido", "Total da Nota"}};
  int n = 0;
  for (const auto& [campo, rotulo] : totais) {
    // Nine totals to a row: valII is the tenth, n = 9, and opens row 1. The seventeenth ends at
    // row 1, column 7, which leaves column 8 for the ICMS ST choice below. They are locked because
    // AtualizarTotais computes them from the items.
    EditorMov(Campos, tsValores, gv, n / 9, n % 9, campo, QString::fromUtf8(rotulo), 11, true);
    ++n;
  }
  auto* soma = new QGroupBox(QStringLiteral("Somar ICMS ST ao Total"), tsValores);
  soma->setObjectName(QStringLiteral("DBRadioGroup1"));
  auto* sh = new QHBoxLayout(soma);
  rbSomaSim = new QRadioButton(QStringLiteral("SIM"), soma);
  rbSomaNao = new QRadioButton(QStringLiteral("NÃO"), soma);
  sh->addWidget(rbSomaSim);
  sh->addWidget(rbSomaNao);
  fSomaICMSST = new QButtonGroup(this);
  fSomaICMSST->addButton(rbSomaSim);
  fSomaICMSST->addButton(rbSomaNao);
  gv->addWidget(soma, 1, 8, 1, 2);
  // Informações Adicionais
  QGridLayout* gi = pagina(tsInfAdicionais, "tsInfAdicionais", QStringLiteral("Informações Adicionais"));
  mmoInfAdFisco = new QPlainTextEdit(tsInfAdicionais);
  mmoInfAdFisco->setObjectName(QStringLiteral("mmoInfAdFisco"));
  mmoInfCpl = new QPlainTextEdit(tsInfAdicionais);
  mmoInfCpl->setObjectName(QStringLiteral("mmoInfCpl"));
  for (QPlainTextEdit* m : {mmoInfAdFisco, mmoInfCpl}) {
    m->setTabChangesFocus(true);
    m->setMaximumHeight(90);
    m->setMinimumWidth(520);
  }
  gi->addWidget(TelasMovimento::Rotulado(tsInfAdicionais, QStringLiteral("p/ o Fisco"), mmoInfAdFisco), 0, 0);
  gi->addWidget(TelasMovimento::Rotulado(tsInfAdicionais, QStringLiteral("p/ o Contribuinte"), mmoInfCpl), 0, 1);
  Campos->Ligar(mmoInfAdFisco, QStringLiteral("infAdFisco"));
  Campos->Ligar(mmoInfCpl, QStringLiteral("infCpl"));
  // Transportador
  QGridLayout* gt = pagina(tsTransportador, "tsTransportador", QStringLiteral("Transportador"));
  dbeTransportador = EditorMov(Campos, tsTransportador, gt, 0, 0, "transportador", QStringLiteral("Transportador"), 30, false, 2);
  btnTransportador = Reticencias(tsTransportador, "btnTransportador", QStringLiteral("Lista auxiliar de Transportadores"));
  gt->addWidget(btnTransportador, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
  dbeCpfCnpjTransp = EditorMov(Campos, tsTransportador, gt, 0, 3, "cpfCnpjTransp", QStringLiteral("CNPJ / CPF"), 16);
  EditorMov(Campos, tsTransportador, gt, 0, 4, "rgIeTransp", QStringLiteral("RG / IE"), 14);
  EditorMov(Campos, tsTransportador, gt, 0, 5, "enderecoTransp", QStringLiteral("Endereço"), 24, false, 2);
  EditorMov(Campos, tsTransportador, gt, 0, 7, "cidadeTransp", QStringLiteral("Cidade"), 14);
  EditorMov(Campos, tsTransportador, gt, 0, 8, "UfTransp", QStringLiteral("UF"), 3);
  dbePlaca = EditorMov(Campos, tsTransportador, gt, 1, 0, "placaVeicTransp", QStringLiteral("Placa"), 8);
  EditorMov(Campos, tsTransportador, gt, 1, 1, "ufVeicTrans", QStringLiteral("UF"), 3);
  EditorMov(Campos, tsTransportador, gt, 1, 2, "RNTC", QStringLiteral("RNTC"), 10);
  dbeQtdeVolumes = EditorMov(Campos, tsTransportador, gt, 1, 3, "qtdeVolumes", QStringLiteral("Quantidade"), 8);
  dbeEspecieVolumes = EditorMov(Campos, tsTransportador, gt, 1, 4, "especieVolumes", QStringLiteral("Especie"), 12);
  dbeMarcaVolumes = EditorMov(Campos, tsTransportador, gt, 1, 5, "marcaVolumes", QStringLiteral("marca"), 12);
  dbeNumeracaoVolumes = EditorMov(Campos, tsTransportador, gt, 1, 6, "numeracaoVolumes", QStringLiteral("Numeração"), 10);
  dbePesoB = EditorMov(Campos, tsTransportador, gt, 1, 7, "pesoB", QStringLiteral("Peso Bruto"), 9);
  dbePesoL = EditorMov(Campos, tsTransportador, gt, 1, 8, "pesoL", QStringLiteral("Peso Líquido"), 9);
  // Parcelamento
  QGridLayout* gp = pagina(tsParcelamento, "tsParcelamento", QStringLiteral("Parcelamento"));
  cbEntrada = ComboMov(tsParcelamento, gp, 0, 0, "cbEntrada", QStringLiteral("Entrada"), 5);
  spQtdeParcelas = new QSpinBox(tsParcelamento);
  EditEx::TornarInteira(spQtdeParcelas);
  spQtdeParcelas->setObjectName(QStringLiteral("spQtdeParcelas"));
  spQtdeParcelas->setRange(0, 24);
  gp->addWidget(TelasMovimento::Rotulado(tsParcelamento, QStringLiteral("Q. Parcelas"), spQtdeParcelas), 0, 1);
  spIntervalo = new QSpinBox(tsParcelamento);
  EditEx::TornarInteira(spIntervalo);
  spIntervalo->setObjectName(QStringLiteral("spIntervalo"));
  spIntervalo->setRange(1, 999);
  // An interval of 30 counts as one calendar month when the due dates are worked out, not as
  // thirty days.
  spIntervalo->setValue(30);
  gp->addWidget(TelasMovimento::Rotulado(tsParcelamento, QStringLiteral("Intervalo (Dias)"), spIntervalo), 0, 2);
  cbCaixa = ComboMov(tsParcelamento, gp, 0, 3, "cbCaixa", QStringLiteral("Caixa"), 18);
  cbTipoPg = ComboMov(tsParcelamento, gp, 0, 4, "cbTipoPg", QStringLiteral("Forma de Pagamento"), 18);
  cbContaCaixa = ComboMov(tsParcelamento, gp, 0, 5, "cbContaCaixa", QStringLiteral("Conta Caixa"), 18);
  btnGerarParcelas = new QPushButton(QStringLiteral("Gerar Parcelas"), tsParcelamento);
  btnGerarParcelas->setObjectName(QStringLiteral("btnGerarParcelas"));
  btnGerarParcelas->setToolTip(QStringLiteral("Gera a entrada e/ou parcelas da NFe"));
  gp->addWidget(btnGerarParcelas, 0, 6, Qt::AlignLeft | Qt::AlignBottom);
  zqContas = new TQuery(this);
  zqContas->SetName(QStringLiteral("zqContas"));
  zqContas->SetConnection(conexao);
  // The accounts of this movement, without those whose historico holds "RST:". Generating
  // instalments deletes with that same filter, so the rows seen here are the ones replaced. IFNULL
  // is needed because NULL NOT LIKE gives NULL, which would hide the accounts without a historico.
  zqContas->SetSQL(QStringList{
      QStringLiteral("SELECT idConta, dtLancamento, dtVencimento, parcela, qtdeParcelas, valor, dtBaixa, valBaixa, historico"),
      QStringLiteral("FROM contas"),
      QStringLiteral("WHERE tpOrigem = 'MOV' AND idOrigem = :idOrigem AND tipo = :tipo"),
      QStringLiteral("  AND IFNULL(historico, '') NOT LIKE '%RST:%'"), QStringLiteral("ORDER BY parcela, idConta")});
  const std::pair<const char*, const char*> colunas[] = {
      {"idConta", "ID"},        {"dtLancamento", "Dt. Lançam."}, {"dtVencimento", "Dt. Vencim."},
      {"parcela", "Par."},      {"qtdeParcelas", "Qtde. Par."}, {"valor", "Valor"},
      {"dtBaixa", "Dt. Baixa"}, {"valBaixa", "Val. Baixa"},     {"historico", "Histórico"}};
  for (const auto& [campo, rotulo] : colunas) {
    TField& f = zqContas->AddField(QString::fromLatin1(campo), QString::fromUtf8(rotulo));
    const QString nome = QString::fromLatin1(campo);
    // The four editable columns are the four that ModifySQL writes below. A column opened here and
    // not added there could be typed in but would not be saved.
    f.ReadOnly = !(nome == QLatin1String("dtVencimento") || nome == QLatin1String("parcela") ||
                   nome == QLatin1String("qtdeParcelas") || nome == QLatin1String("valor"));
    f.Currency = nome == QLatin1String("valor") || nome == QLatin1String("valBaixa");
  }
  // There is no insert statement: instalments are created by btnGerarPercelasClick, and
  // DBGridExParcelamentoKeyDown stops the Down key on the last row, where a grid could start a new
  // one.
  auto* zuContas = new TUpdateSQL(this);
  zuContas->ModifySQL = QStringList{
      QStringLiteral("UPDATE contas SET dtVencimento = :new_dtVencimento, parcela = :new_parcela,"),
      QStringLiteral("  qtdeParcelas = :new_qtdeParcelas, valor = :new_valor WHERE idConta = :old_idConta")};
  zuContas->DeleteSQL = QStringList{QStringLiteral("DELETE FROM contas WHERE idConta = :old_idConta")};
  zqContas->SetUpdateObject(zuContas);
  DBGridExParcelamento = new TDBGridEx(tsParcelamento);
  DBGridExParcelamento->setObjectName(QStringLiteral("DBGridExParcelamento"));
  fModeloContas = new TQueryModel(zqContas, this);
  FormBase::LigarGrade(DBGridExParcelamento, fModeloContas);
  DBGridExParcelamento->setMinimumHeight(90);
  gp->addWidget(DBGridExParcelamento, 1, 0, 1, 8);
  // Carta de Correção
  QGridLayout* gc = pagina(tsCCe, "tsCCe", QStringLiteral("Carta de Correção"));
  EditorMov(Campos, tsCCe, gc, 0, 0, "numCCe", QStringLiteral("Sequencial"), 6, true);
  EditorMov(Campos, tsCCe, gc, 0, 1, "textoCCe", QStringLiteral("Texto"), 80, true);
  // Notas Fiscais e Cupons Referenciados
  QGridLayout* gr = pagina(tsNFRef, "tsNFRef", QStringLiteral("Notas Fiscais e Cupons Referenciados"));
  dbgNFRef = new TDBGridEx(tsNFRef);
  dbgNFRef->setObjectName(QStringLiteral("dbgNFRef"));
  dbgNFRef->setSelectionBehavior(QAbstractItemView::SelectRows);
  fModeloNFRef = new TQueryModel(consultas->zqNotasReferenciadas, this);
  FormBase::LigarGrade(dbgNFRef, fModeloNFRef);
  dbgNFRef->setMinimumHeight(90);
  gr->addWidget(dbgNFRef, 0, 0, 3, 1);
  btnNFRefAdd = new QPushButton(QStringLiteral("Adicionar Referência"), tsNFRef);
  btnNFRefEdit = new QPushButton(QStringLiteral("Editar Referência"), tsNFRef);
  btnNFRefDelete = new QPushButton(QStringLiteral("Apagar Referência"), tsNFRef);
  btnNFRefAdd->setObjectName(QStringLiteral("btnNFRefAdd"));
  btnNFRefEdit->setObjectName(QStringLiteral("btnNFRefEdit"));
  btnNFRefDelete->setObjectName(QStringLiteral("btnNFRefDelete"));
  gr->addWidget(btnNFRefAdd, 0, 1);
  gr->addWidget(btnNFRefEdit, 1, 1);
  gr->addWidget(btnNFRefDelete, 2, 1);
  gr->setColumnStretch(0, 1);
  // Declaração de Importação
  QGridLayout* gd = pagina(tsImportacao, "tsImportacao", QStringLiteral("Declaração de Importação"));
  dbeNDI = EditorMov(Campos, tsImportacao, gd, 0, 0, "nDI", QStringLiteral("Número"), 12);
  EditorMov(Campos, tsImportacao, gd, 0, 1, "dDI", QStringLiteral("Data"), 10);
  EditorMov(Campos, tsImportacao, gd, 0, 2, "xLocDesemb", QStringLiteral("Local de Desemb."), 24);
  cbUFDesemb = ComboMov(tsImportacao, gd, 0, 3, "cbUFDesemb", QStringLiteral("UF Desemb."), 5);
  EditorMov(Campos, tsImportacao, gd, 0, 4, "dDesemb", QStringLiteral("Dt. Desemb."), 10);
  cbViaTransp = ComboMov(tsImportacao, gd, 0, 5, "cbViaTransp", QStringLiteral("Via de Transp."), 18);
  EditorMov(Campos, tsImportacao, gd, 0, 6, "vAFRMM", QStringLiteral("Val. AFRMM"), 10);
  cbIntermedio = ComboMov(tsImportacao, gd, 0, 7, "cbIntermedio", QStringLiteral("Forma Importação"), 26);
  // Exportação
  QGridLayout* ge = pagina(tsExportacao, "tsExportacao", QStringLiteral("Exportação"));
  cbUFSaidaPais = ComboMov(tsExportacao, ge, 0, 0, "cbUFSaidaPais", QStringLiteral("UF Saída"), 5);
  EditorMov(Campos, tsExportacao, ge, 0, 1, "xLocExporta", QStringLiteral("Local de Exportação"), 30);
  EditorMov(Campos, tsExportacao, ge, 0, 2, "xLocDespacho", QStringLiteral("Local de Despacho"), 30);
  pcAbas->setMaximumHeight(200);
  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->insertWidget(2, pcAbas);

  // ---- Handlers ----
  auto ligar = [this](QPushButton* b, void (TfmdMovimentacaoNFe::*h)()) {
    connect(b, &QPushButton::clicked, this, [this, h] { FormBase::Protegido([this, h] { (this->*h)(); }); });
  };
  ligar(btnPessoa, &TfmdMovimentacaoNFe::btnPessoaClick);
  ligar(btnTransportador, &TfmdMovimentacaoNFe::btnTransportadorClick);
  ligar(BitBtn3, &TfmdMovimentacaoNFe::BitBtn3Click);
  ligar(btnAIDF, &TfmdMovimentacaoNFe::btnAIDFClick);
  ligar(btnGerarParcelas, &TfmdMovimentacaoNFe::btnGerarPercelasClick);
  ligar(btnNFRefAdd, &TfmdMovimentacaoNFe::btnNFRefAddClick);
  ligar(btnNFRefEdit, &TfmdMovimentacaoNFe::btnNFRefEditClick);
  ligar(btnNFRefDelete, &TfmdMovimentacaoNFe::btnNFRefDeleteClick);
  connect(dbgNFRef, &QAbstractItemView::doubleClicked, this,
          [this] { FormBase::Protegido([this] { btnNFRefEditClick(); }); });
  connect(dbeNome, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { dbeNomeExit(); }); });
  connect(dbeTransportador, &QLineEdit::editingFinished, this,
          [this] { FormBase::Protegido([this] { dbeTransportadorExit(); }); });
  connect(dbeChaveNFe, &QLineEdit::editingFinished, this,
          [this] { FormBase::Protegido([this] { dbeChaveNFeExit(); }); });
  connect(cbNatop, &QComboBox::currentIndexChanged, this, [this] {
    // fAbrindo is set while FormCreate positions the combos. Without this test, opening a stored
    // note would run cbNatopChange and rewrite the CFOP and the taxes of its items.
    if (!fAbrindo) FormBase::Protegido([this] { cbNatopChange(); });
  });
  // The filter sees the focus entering and leaving the nature combo and the keys pressed in the
  // instalment grid; eventFilter tells the two objects apart.
  cbNatop->installEventFilter(this);
  DBGridExParcelamento->installEventFilter(this);
  connect(cbSituacao, &QComboBox::currentIndexChanged, this, [this] { cbSituacaoChange(); });
  connect(cbDocProprio, &QComboBox::currentIndexChanged, this, [this] { cbDocProprioChange(); });
  connect(cbFrete, &QComboBox::currentIndexChanged, this, [this] {
    if (fAbrindo || !ZQMestre || !ZQMestre->Active()) return;
    FormBase::Protegido([this] {
      MestreEmEdicao();
      // No choice is stored as null and not as 0, since toInt of an empty code gives 0 and 0 is
      // the code of freight paid by the issuer.
      Definir("modFrete", CodigoDe(cbFrete).isEmpty() ? QVariant() : QVariant(CodigoDe(cbFrete).toInt()));
    });
  });
  connect(fSomaICMSST, &QButtonGroup::buttonClicked, this,
          [this] { FormBase::Protegido([this] { DBRadioGroup1Change(); }); });
}

TfmdMovimentacaoNFe::~TfmdMovimentacaoNFe() {
  // An exception that leaves a destructor ends the program, so a failure while the pending
  // transaction is dropped stops here. FormClose has normally emptied fUnidade by then, and
  // resetting an empty pointer does nothing.
  try {
    fUnidade.reset();
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------
// Small helpers

QString TfmdMovimentacaoNFe::Txt(const char* campo) const {
  // No dataset, no such field and null all read as an empty text. A comparison such as
  // Txt("stMov") == "E" is then simply false, and the caller needs no test of its own.
  const TField* f = ZQMestre ? ZQMestre->FindField(QString::fromLatin1(campo)) : nullptr;
  return f && !f->IsNull() ? f->AsString() : QString();
}

// Looks at the displayed text, not at the stored value: a number 0 shown as "0" counts as filled,
// and a value whose display is blank counts as empty. A missing field is empty too.
bool TfmdMovimentacaoNFe::Vazio(const char* campo) const {
  const TField* f = ZQMestre ? ZQMestre->FindField(QString::fromLatin1(campo)) : nullptr;
  return !f || f->IsNull() || f->DisplayText().isEmpty();
}

// Writes by field name with no test for a missing field, unlike Txt. The row must already be in
// edit or insert, which is why the handlers call MestreEmEdicao first.
void TfmdMovimentacaoNFe::Definir(const char* campo, const QVariant& valor) {
  M().FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

// The tab is brought forward before the focus is set, because a control on a hidden page cannot
// take it.
void TfmdMovimentacaoNFe::Focar(QWidget* foco, QWidget* pagina) {
  if (pagina) pcAbas->setCurrentWidget(pagina);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
}

// The editors are refreshed from the record before the message opens, so the user reads it with
// the current values on screen. It returns nothing, which is why the checks write "return
// Informar(...), false": the comma operator shows the message and yields the false. Erro differs
// in its icon.
void TfmdMovimentacaoNFe::Informar(const QString& texto, QWidget* foco, QWidget* pagina) {
  Campos->Mostrar();
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION);
  Focar(foco, pagina);
}

void TfmdMovimentacaoNFe::Erro(const QString& texto, QWidget* foco, QWidget* pagina) {
  Campos->Mostrar();
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR);
  Focar(foco, pagina);
}

bool TfmdMovimentacaoNFe::Perguntar(const QString& texto) {
  return Mensagem(texto, windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES;
}

// Can be called any number of times: a row already in edit or insert is left as it is, and so is a
// closed dataset. When it throws, the code after it in the handler does not run, so call it before
// the first write.
void TfmdMovimentacaoNFe::MestreEmEdicao() {
  if (!ZQMestre || !ZQMestre->Active() || EditandoQ(ZQMestre)) return;
  // Only the form's own row is edited: an edit of a list whose new row was
  // cancelled would begin a blank movement (without the dates the form
  // gives when it opens) that the list's next move posts, and one of
  // another row would write into another movement.  When the row is gone
  // the user has been told, and the handler stops here.
  if (!MestreNoRegistro()) throw EAbort(QString());
  ZQMestre->Edit();
}

// One transaction serves the whole opening: if one is already open, or the form's own unit still
// is, nothing new begins. BtnOkClick confirms it and FormClose drops it, so a method that writes
// to other tables needs this call before the write and no commit of its own.
void TfmdMovimentacaoNFe::AbrirUnidade() {
  if (TransacaoAberta() || (fUnidade && fUnidade->Aberta())) return;
  fUnidade = std::make_unique<FormBase::TTransacaoTela>(fConexao, this, windowTitle());
}

QString TfmdMovimentacaoNFe::CaptionData() const {
  const QString modo = ModoMovimentacao.toUpper();
  if (modo == QLatin1String("E")) return QStringLiteral("Dt. Entrada");
  if (modo == QLatin1String("S")) return QStringLiteral("Dt. Saída");
  return QStringLiteral("Dt. Movim.");
}

// Locks the situation and own-document combos on an exit whose kind is NFe or NFCe; an entry, or
// an exit of another kind, leaves them open. It depends on tpNota, so it has to run again after
// that field changes, as btnAIDFClick does.
void TfmdMovimentacaoNFe::HabilitarSituacao() {
  const QString tp = Txt("tpNota");
  const bool sim = ModoMovimentacao.toUpper() != QLatin1String("S") ||
                   (tp != QLatin1String("NFe") && tp != QLatin1String("NFCe"));
  cbSituacao->setEnabled(sim);
  cbDocProprio->setEnabled(sim);
}

// ---------------------------------------------------------------------------
// Opening

void TfmdMovimentacaoNFe::FormCreate() {
  fAbrindo = true;
  // Clears fAbrindo when the method ends, through the early return and through an exception as
  // well. Were it left set, the nature and freight combos would stop reacting to the user.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{fAbrindo};
  TfmdMestreDetalhe::FormCreate();
  if (!ZQMestre || !ZQMestre->Active()) return;
  const QString modo = ModoMovimentacao.toUpper();
  // Natures of the direction.
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idNatOp, descricao FROM nat_op WHERE tipo = ? ORDER BY descricao"),
                       {modo});
  QStringList naturezas;
  while (q.next()) naturezas << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
  TelasMovimento::PreencherCombo(cbNatop, naturezas, -1);
  // Payment types, tills, cash accounts and the fixed lists.
  TelasMovimento::PreencherCombo(cbTipoPg, ListaTiposPagamento(fConexao), -1);
  QStringList caixas = ListaCaixas(IdOperadorLogado, 0, fConexao);
  // The first entry is dropped when others follow it; a list with one entry is kept whole, so the
  // combo is not left empty.
  if (caixas.size() > 1) caixas.removeFirst();
  TelasMovimento::PreencherCombo(cbCaixa, caixas, -1);
  // Entries offer the "D" accounts and the other directions the "C" ones, in step with the debit
  // and credit types that btnGerarPercelasClick launches.
  TelasMovimento::PreencherCombo(cbContaCaixa,
                                 ListaContasCaixa(modo == QLatin1String("E") ? QStringLiteral("D") : QStringLiteral("C"), 2, fConexao), -1);
  TelasMovimento::PreencherCombo(cbDocProprio, {QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")}, -1);
  TelasMovimento::PreencherCombo(cbFinalidade,
                                 {QStringLiteral("[1] Normal"), QStringLiteral("[2] Complementar"),
                                  QStringLiteral("[3] Ajuste"), QStringLiteral("[4] Devolução")}, -1);
  TelasMovimento::PreencherCombo(cbSituacao,
                                 {QStringLiteral("[M] Montando"), QStringLiteral("[E] Normal"), QStringLiteral("[C] Cancelado")}, -1);
  TelasMovimento::PreencherCombo(cbFrete, ItensFrete(), -1);
  TelasMovimento::PreencherCombo(cbEntrada, {QStringLiteral("SIM"), QStringLiteral("NÃO")}, -1);
  // The stored values.
  SelecionarCodigo(cbNatop, Txt("idNatOp"), naturezas.isEmpty() ? -1 : 0);
  SelecionarCodigo(cbFinalidade, Txt("finNFe"), 0);
  SelecionarCodigo(cbFrete, Txt("modFrete"), 5);
  SelecionarCodigo(cbSituacao, Txt("stMov"), 0);
  // Called directly so that the cancellation reason is locked or opened even when the selection
  // above did not move the index and no signal was sent.
  cbSituacaoChange();
  cbNatop->setToolTip(cbNatop->currentText());
  // Direction.
  if (modo == QLatin1String("E") || modo == QLatin1String("S")) {
    const bool entrada = modo == QLatin1String("E");
    lbDtMovimentacao->setText(CaptionData());
    setWindowTitle(entrada ? QStringLiteral("Nota fiscal de ENTRADA") : QStringLiteral("Nota fiscal de SAIDA"));
    lbNome->setText(entrada ? QStringLiteral("Remetente") : QStringLiteral("Destinatário"));
    if (!entrada) {
      dbeChaveNFe->SetReadOnlyEx(true);
      dbeChaveNFe->setFocusPolicy(Qt::NoFocus);
    }
    // A row without docProprio starts as another issuer's document on an entry (index 1) and as an
    // own one on an exit (index 0). cbDocProprioChange then sets the locks that go with it.
    SelecionarCodigo(cbDocProprio, Txt("docProprio"), entrada ? 1 : 0);
    cbDocProprioChange();
  }
  // A new movement.
  const QDateTime agora = Agora();
  // What CarimbarEmissao compares with at each save: fDiaLido is the day of the last reading,
  // fMomentoLido the earliest moment an own note may take, and fSaidaPadrao the exit the form
  // itself proposed, empty on a stored note.
  fDiaLido = agora.date();
  fMomentoLido = QDateTime(agora.date(), SemMilissegundos(agora.time()));
  fSaidaPadrao = QDateTime();
  // Read before a new row receives its defaults below, so these keep what the record held on
  // opening. CarimbarEmissao uses the emission to tell a typed date from an untouched one;
  // ConfirmarLivros uses the situation and the day to see whether the note changes books.
  fEmissaoAberta = M().FieldByName(QStringLiteral("dtEmissao")).AsDate();
  fStMovAberto = Txt("stMov");
  fDiaAberto = M().FieldByName(QStringLiteral("dtMovimentacao")).AsDate();
  fEmissaoGuardada = ZQMestre->State() != TDataSetState::dsInsert && Txt("docProprio") == QLatin1String("S") &&
                     (Txt("stMov") == QLatin1String("E") || Txt("stMov") == QLatin1String("C"));
  if (ZQMestre->State() == TDataSetState::dsInsert) {
    Definir("modoMov", ModoMovimentacao);
    Definir("tpNota", QStringLiteral("NFe"));
    Definir("dtEmissao", agora.date());
    // The exit an hour from now, on today's date: after eleven at night it
    // stops at the day's last second, never before the emission.
    const QDateTime saida = SaidaDaMercadoria(agora, agora);
    Definir("dtMovimentacao", saida.date());
    Definir("hrMovimentacao", SemMilissegundos(saida.time()));
    fSaidaPadrao = QDateTime(saida.date(), SemMilissegundos(saida.time()));
    Definir("somaICMSST", QStringLiteral("S"));
  }
  // Comes after the defaults, because it reads the tpNota that a new row has just received.
  HabilitarSituacao();
  AplicarNatureza();
  // setChecked does not emit buttonClicked, so showing the stored choice does not run
  // DBRadioGroup1Change and its new totals.
  if (!Txt("somaICMSST").isEmpty()) (Txt("somaICMSST") == QLatin1String("N") ? rbSomaNao : rbSomaSim)->setChecked(true);
  // View-only: an exit fiscal document no longer being assembled.
  const QString especie = Txt("especie").toUpper();
  // An exit NFe with stMov "E" opens locked, and the same note with "M" stays editable. An entry
  // is not locked by this rule, whatever its situation.
  fSomenteLeitura = Txt("modoMov") == QLatin1String("S") && Txt("stMov") != QLatin1String("M") &&
                    (especie == QLatin1String("NFE") || especie == QLatin1String("NFCE") ||
                     especie == QLatin1String("CFE") || especie == QLatin1String("CF"));
  // A document posted without an answer may be at the authority as it was
  // sent: nothing of it changes until the authority was asked for its key.
  const bool semResposta = EnviadaSemResposta();
  fSomenteLeitura = fSomenteLeitura || semResposta;
  if (fSomenteLeitura) {
    for (QWidget* w : std::initializer_list<QWidget*>{BtnPrint, BtnAdd, BtnDelete, BtnEdit, BtnOk, Panel2, DBGridEx,
                                                      tsValores, tsTransportador, tsInfAdicionais, tsParcelamento})
      w->setEnabled(false);
  }
  if (semResposta) Informar(MensagemSemResposta());
  // The item form is a screen of its own: while it is not registered the
  // lines can be neither added nor edited here.
  if (!fSomenteLeitura && !(MDIGlobal && MDIGlobal->Registrado(Ficha))) {
    for (QPushButton* b : {BtnAdd, BtnEdit}) {
      b->setEnabled(false);
      b->setToolTip(QStringLiteral("Ficha do item não disponível."));
    }
  }
  // Import and export data.
  const QStringList estados = ListaEstados(fConexao);
  TelasMovimento::PreencherCombo(cbUFDesemb, estados, -1);
  TelasMovimento::PreencherCombo(cbUFSaidaPais, estados, -1);
  SelecionarCodigo(cbUFDesemb, Txt("UFDesemb"), -1);
  SelecionarCodigo(cbUFSaidaPais, Txt("UFSaidaPais"), -1);
  TelasMovimento::PreencherCombo(cbViaTransp, ItensViaTransp(), -1);
  SelecionarCodigo(cbViaTransp, Txt("tpViaTransp"), -1);
  TelasMovimento::PreencherCombo(cbIntermedio,
                                 {QStringLiteral("[1] Importação por conta própria"),
                                  QStringLiteral("[2] Importação por conta e ordem"),
                                  QStringLiteral("[3] Importação por encomenda")}, -1);
  SelecionarCodigo(cbIntermedio, Txt("tpIntermedio"), -1);
  AjustarAbaImportacao();
  AjustarAbaExportacao();
  AbrirContas();
  AbrirReferencia();
  Campos->Mostrar();
}

// Lists the accounts of the current movement, type "D" for an entry and "C" otherwise. The query
// is closed first so that it runs again with the new parameters, and a movement without a number
// asks for origin 0. Generating instalments calls this again to show the result.
void TfmdMovimentacaoNFe::AbrirContas() {
  zqContas->Close();
  zqContas->ParamByName(QStringLiteral("tipo")).SetAsString(ModoMovimentacao.toUpper() != QLatin1String("E") ? QStringLiteral("C")
                                                                                                   : QStringLiteral("D"));
  const TField& id = M().FieldByName(QStringLiteral("idMovimentacao"));
  zqContas->ParamByName(QStringLiteral("idOrigem")).SetValue(id.IsNull() ? QVariant(0) : id.Value());
  zqContas->Open();
  FormBase::AjustarColunas(DBGridExParcelamento, fModeloContas);
}

void TfmdMovimentacaoNFe::AbrirReferencia() {
  TQuery* r = fConsultas->zqNotasReferenciadas;
  if (!r->Active()) r->Open();
  else r->Refresh();
  FormBase::AjustarColunas(dbgNFRef, fModeloNFRef);
}

void TfmdMovimentacaoNFe::FormShow() {
  TfmdMestreDetalhe::FormShow();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(DBENumReg));
}

void TfmdMovimentacaoNFe::FormActivate() {
  TfmdMestreDetalhe::FormActivate();
  // A form whose row is gone (Cancelar on a new movement, the form about to
  // go) has no totals to show.
  if (ZQMestre && ZQMestre->Active() && !fSomenteLeitura && MestreNaPropriaLinha()) AtualizarTotais();
}

void TfmdMovimentacaoNFe::FormClose() {
  // An instalment cell still being edited is posted before the form goes, so that its change is
  // not left pending in the grid.
  if (EditandoQ(zqContas)) zqContas->Post();
  fConsultas->zqNotasReferenciadas->Close();
  try {
    TfmdMestreDetalhe::FormClose();
  } catch (...) {
    // When the base fails to close, the pending transaction is dropped before the error goes on;
    // otherwise it would stay open on the connection.
    fUnidade.reset();
    throw;
  }
  // Not saved: what the form wrote ahead of the save goes.
  fUnidade.reset();
}

// The import tab shows for a counterpart abroad (uf "EX") with a nature of type "E"; the export
// tab follows the same rule with type "S". ValidarCabecalho demands the data of a tab while that
// tab is visible, so these two methods also decide what is compulsory. Run both after a change of
// uf or tipoNatOp.
void TfmdMovimentacaoNFe::AjustarAbaImportacao() {
  pcAbas->setTabVisible(pcAbas->indexOf(tsImportacao),
                        Txt("uf") == QLatin1String("EX") && Txt("tipoNatOp") == QLatin1String("E"));
}

void TfmdMovimentacaoNFe::AjustarAbaExportacao() {
  pcAbas->setTabVisible(pcAbas->indexOf(tsExportacao),
                        Txt("uf") == QLatin1String("EX") && Txt("tipoNatOp") == QLatin1String("S"));
}

// The reason can be typed while the situation is "C". Leaving "C" clears it, but not during
// opening and not on a row that is merely being viewed, so showing a note does not alter it.
void TfmdMovimentacaoNFe::cbSituacaoChange() {
  const bool cancelado = CodigoDe(cbSituacao) == QLatin1String("C");
  TelasMovimento::TravarEditor(dbeMotivoCancelamento, !cancelado);
  if (!cancelado && !fAbrindo && EditandoQ(ZQMestre)) {
    Definir("motivoCancelamento", QVariant());
    Campos->Mostrar();
  }
}

// Index 0 is "[S] Sim": an own document takes series, AIDF and number from the series chosen, so
// their editors are locked. Index 1, or no selection, opens them for another issuer's numbers.
void TfmdMovimentacaoNFe::cbDocProprioChange() {
  const bool proprio = cbDocProprio->currentIndex() == 0;
  for (TDBEditEx* e : {dbeSerie, dbeAidf, dbeNumNF}) TelasMovimento::TravarEditor(e, proprio);
}

// The focus events are observed and passed on, so the combo still reacts to them. Of the cases
// handled here just the Down key can be consumed, when the grid's handler returns true.
bool TfmdMovimentacaoNFe::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == cbNatop) {
    if (ev->type() == QEvent::FocusIn) cbNatopEnter();
    if (ev->type() == QEvent::FocusOut) FormBase::Protegido([this] { cbNatopExit(); });
  } else if (obj == DBGridExParcelamento && ev->type() == QEvent::KeyPress) {
    if (DBGridExParcelamentoKeyDown(static_cast<QKeyEvent*>(ev)->key())) return true;
  }
  return TfmdMestreDetalhe::eventFilter(obj, ev);
}

// A combo and the instalment grid use the keys themselves, so while one of them has the focus the
// base form's key handling is skipped and false is returned.
bool TfmdMovimentacaoNFe::FormKeyDown(QKeyEvent* Key) {
  QWidget* focado = FormBase::ControleFocado(this);
  if (FormBase::EhCombo(focado) || focado == DBGridExParcelamento) return false;
  return TfmdMestreDetalhe::FormKeyDown(Key);
}

// Returns true to swallow the key when there is no row below: empty grid, no current row, or the
// last one. With three rows, row index 2 is stopped and index 1 moves on. A row still in edit is
// posted first.
bool TfmdMovimentacaoNFe::DBGridExParcelamentoKeyDown(int tecla) {
  if (tecla != Qt::Key_Down) return false;
  if (EditandoQ(zqContas)) zqContas->Post();
  const int linha = DBGridExParcelamento->currentIndex().row();
  return zqContas->RecordCount() == 0 || linha < 0 || linha >= zqContas->RecordCount() - 1;
}

// The highest number plus one, so gaps are not filled: items 1, 2 and 5 give 6. A movement without
// items or without a number of its own starts at 1. It reads the table, so lines have to be posted
// to count.
int TfmdMovimentacaoNFe::ProximoItem() {
  const TField& id = M().FieldByName(QStringLiteral("idMovimentacao"));
  if (id.IsNull()) return 1;
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT IFNULL(MAX(idItem), 0) + 1 FROM itens WHERE idMovimentacao = ?"),
                       {id.Value()});
  return q.next() ? q.value(0).toInt() : 1;
}

// ---------------------------------------------------------------------------
// Buttons

void TfmdMovimentacaoNFe::BtnAddClick(QObject* Sender) {
  auto* b = qobject_cast<QPushButton*>(Sender);
  if (b && !FormBase::Utilizavel(b)) return TfmdMestreDetalhe::BtnAddClick(Sender);  // refused with its message
  if (!ValidarMovimentacao()) return;
  AbrirUnidade();
  // The order matters: the header is valid, the transaction is open and the number is ready before
  // the base begins the new line. The line then belongs to the same transaction as the movement.
  SequenciaItem = ProximoItem();
  TfmdMestreDetalhe::BtnAddClick(Sender);
}

void TfmdMovimentacaoNFe::BtnDeleteClick(QObject* Sender) {
  TfmdMestreDetalhe::BtnDeleteClick(Sender);
  // The totals are summed from the table, so they are redone after the base has dealt with the
  // line.
  AtualizarTotais();
}

void TfmdMovimentacaoNFe::DBGridExDblClick() {
  if (Txt("tpNota") == QLatin1String("CF")) return;
  TfmdMestreDetalhe::DBGridExDblClick();
}

void TfmdMovimentacaoNFe::DBRadioGroup1Change() {
  MestreEmEdicao();
  // The sign of this choice is read by AtualizarTotais, which adds ICMS ST and FCP ST to the net
  // total for "S", so it is stored before the totals are redone.
  Definir("somaICMSST", rbSomaNao->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
  AtualizarTotais();
}

// ---------------------------------------------------------------------------
// Checks before saving

bool TfmdMovimentacaoNFe::ChaveNFeRepetida() {
  // The movement itself is left out, so saving a note again is not a repetition. With a null
  // number the comparison gives NULL and nothing would be counted, which is why ValidarCabecalho
  // calls this once idMovimentacao is filled.
  return ExecutarContagem(fConexao,
                          QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE chaveNFe = ? AND idMovimentacao <> ?"),
                          {Txt("chaveNFe"), M().FieldByName(QStringLiteral("idMovimentacao")).Value()});
}

bool TfmdMovimentacaoNFe::NumeroNFRepetido() {
  // A number repeats within the same person, species, series and AIDF, and among entries: two
  // suppliers may both have a note 100, one supplier may not have it twice in a series.
  return ExecutarContagem(
      fConexao,
      QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE modoMov = 'E' AND idMovimentacao <> ? AND idPessoa = ?"
                     " AND especie = ? AND serie = ? AND aidf = ? AND numNF = ?"),
      {M().FieldByName(QStringLiteral("idMovimentacao")).Value(), Txt("idPessoa"), Txt("especie"), Txt("serie"),
       Txt("aidf"), Txt("numNF")});
}

// Without a key there is nothing to look up, so the sending records are asked just for a note that
// has one. FormCreate uses the answer to lock the form and ValidarMovimentacao to refuse changes.
bool TfmdMovimentacaoNFe::EnviadaSemResposta() {
  const QString chave = Txt("chaveNFe").trimmed();
  return !chave.isEmpty() && TEnviosNFe(fConexao).AguardaResposta(chave);
}

QString TfmdMovimentacaoNFe::MensagemSemResposta() const {
  return QStringLiteral("A nota da chave %1 foi enviada à SEFAZ sem resposta e não pode ser alterada até a SEFAZ ser "
                        "consultada: use \"Gerar NFe\" na lista de movimentações, que consulta a chave antes de "
                        "qualquer envio.")
      .arg(Txt("chaveNFe").trimmed());
}

bool TfmdMovimentacaoNFe::ValidarMovimentacao() {
  // Brings the record up to date with the form and then checks the header. Adding an item,
  // generating instalments and adding a reference go through here as well as the save. The fields
  // written below stay written when a check fails, and the editors are refreshed in both cases.
  if (!MestreNoRegistro()) return false;
  if (EnviadaSemResposta()) {
    Erro(MensagemSemResposta());
    return false;
  }
  Campos->Gravar();
  MestreEmEdicao();
  // Filled once: the operator and the identifier given by the first validation stay on later ones.
  if (Vazio("idOperador")) Definir("idOperador", IdOperadorLogado.toInt());
  if (Vazio("uuId")) Definir("uuId", GerarUUID(fConexao));
  const QString nat = CodigoDe(cbNatop);
  // Nothing chosen is stored as null so that the Vazio tests in ValidarCabecalho notice it. The 0
  // that toInt gives for an empty code would pass there as a filled field.
  Definir("idNatOp", nat.isEmpty() ? QVariant() : QVariant(nat.toInt()));
  Definir("natOp", nat.isEmpty() ? QVariant() : QVariant(DescricaoDoItem(cbNatop->currentText(), 0)));
  auto codigo = [](QComboBox* c) {
    const QString s = CodigoDe(c);
    return s.isEmpty() ? QVariant() : QVariant(s);
  };
  Definir("docProprio", codigo(cbDocProprio));
  Definir("finNFe", codigo(cbFinalidade));
  Definir("stMov", codigo(cbSituacao));
  Definir("modFrete", codigo(cbFrete));
  // Has to come after docProprio is stored, because it reads it, and before ValidarCabecalho,
  // whose date checks must see the emission that will be saved.
  CarimbarEmissao();
  const bool ok = ValidarCabecalho();
  Campos->Mostrar();
  return ok;
}

void TfmdMovimentacaoNFe::CarimbarEmissao() {
  // The emission is one reading of the clock, its date and its time.  An own
  // note whose emission still shows the day of the last reading follows the
  // clock into the next day: a note opened at 23:58 of a month's last day and
  // saved at 00:00:09 is issued, and declared, on the day it is saved.  It
  // never follows a clock set back: an emission is never before the moment
  // the form last read (a note shown on the 1st at 00:10 and saved with the
  // clock at the 30th's 23:20 stays the 1st's, and the dates' check refuses
  // it until the clock is right).  A date of another day (typed, or an
  // earlier day's stored note) stays as shown.  Another issuer's note keeps
  // the moments its issuer gave; an own note stored as issued or cancelled
  // keeps the emission it was issued with.
  if (fEmissaoGuardada) return;
  const QDateTime lido = Agora();
  const QDateTime relogio(lido.date(), SemMilissegundos(lido.time()));
  const bool propria = Txt("docProprio") == QLatin1String("S");
  const QDate mostrada = M().FieldByName(QStringLiteral("dtEmissao")).AsDate();
  // Stays invalid unless the emission moves to another day below; it then holds the day left, so
  // that an exit on that day can follow.
  QDate deixada;
  // An own note not issued yet is issued on the day of its save, unless its
  // date was typed in this opening: a stored note of an earlier day saved
  // again today is today's note, never one dated back with today's time.
  const bool digitada = mostrada != fEmissaoAberta && mostrada != fDiaLido;
  const QDateTime agora =
      propria && !digitada && fMomentoLido.isValid() && relogio < fMomentoLido ? fMomentoLido : relogio;
  if (propria && mostrada.isValid() && !digitada && agora.date() != mostrada) {
    Definir("dtEmissao", agora.date());
    deixada = mostrada;
  }
  // The readings move on after use, so a second validation in the same opening measures against
  // this one. fMomentoLido goes forward and does not go back.
  fDiaLido = agora.date();
  if (agora > fMomentoLido) fMomentoLido = agora;
  if (!propria) {
    // A time is given only to a note that has none (a new one typed now).
    if (M().FieldByName(QStringLiteral("hrEmissao")).AsTime().isValid()) return;
    Definir("hrEmissao", agora.time());
    return;
  }
  Definir("hrEmissao", agora.time());
  // An exit of the emission's day typed or defaulted before it (a note
  // opened at ten and saved at eleven), or of the day the emission left,
  // leaves at the emission, never before it.
  const QDate emissao = M().FieldByName(QStringLiteral("dtEmissao")).AsDate();
  const QDate dia = M().FieldByName(QStringLiteral("dtMovimentacao")).AsDate();
  const QTime saida = M().FieldByName(QStringLiteral("hrMovimentacao")).AsTime();
  // The exit is adjusted just when its day, its time and the emission are all valid; otherwise it
  // stays as it is.
  if (!dia.isValid() || !saida.isValid() || !emissao.isValid()) return;
  // Example: an exit note is opened at 10:00 with the exit at 11:00 and saved at 11:30. Both fall
  // on the same day and 11:00 is before 11:30, so the exit becomes 11:30. With the exit typed as
  // 15:00 nothing changes.
  const bool mesmoDia = Txt("modoMov") == QLatin1String("S") && dia == emissao;
  const bool diaDeixado = deixada.isValid() && dia == deixada;
  // Stays invalid when the exit needs no change. Another case: a note opened on the 10th with the
  // exit the form gave, its emission then typed as the 8th. The exit's day is now later than the
  // emission's, so the exit is worked out again from the 8th; a typed exit would have been kept.
  QDateTime nova;
  if ((mesmoDia || diaDeixado) && QDateTime(dia, saida) < QDateTime(emissao, agora.time()))
    nova = QDateTime(emissao, agora.time());
  // The exit the form gave (not typed) never lands on a later day than the
  // emission: it is the emission's day's exit again.
  else if (fSaidaPadrao.isValid() && QDateTime(dia, saida) == fSaidaPadrao && dia > emissao)
    nova = SaidaDaMercadoria(QDateTime(emissao, agora.time()), agora);
  if (!nova.isValid()) return;
  Definir("dtMovimentacao", nova.date());
  Definir("hrMovimentacao", SemMilissegundos(nova.time()));
  // dia and saida still hold the values from before the two writes. When they were the form's own
  // proposal, the new exit becomes the proposal, so a later validation still knows that it was not
  // typed.
  if (fSaidaPadrao.isValid() && QDateTime(dia, saida) == fSaidaPadrao)
    fSaidaPadrao = QDateTime(nova.date(), SemMilissegundos(nova.time()));
}

// Stops at the first check that fails, after telling the user and, where there is one, moving to
// the control concerned. Some steps also fill fields, such as the import codes and the volume
// defaults, so a refused header keeps what was written up to that point. The order decides which
// message is seen first.
bool TfmdMovimentacaoNFe::ValidarCabecalho() {
  const bool entrada = Txt("modoMov") == QLatin1String("E");
  const QString especie = Txt("especie").toUpper();
  // Import and export.
  if (pcAbas->isTabVisible(pcAbas->indexOf(tsImportacao))) {
    // These combos are not among the ones ValidarMovimentacao stores, so their codes go into the
    // record here, ahead of the Vazio tests that read them.
    Definir("UFDesemb", CodigoDe(cbUFDesemb).trimmed());
    Definir("tpViaTransp", CodigoDe(cbViaTransp));
    Definir("tpIntermedio", CodigoDe(cbIntermedio));
    // The constant in the test below is day zero of the TDateTime calendar, so a date up to it is
    // treated as not filled in.
    const QDate ddi = M().FieldByName(QStringLiteral("dDI")).AsDate();
    if (Vazio("nDI") || !ddi.isValid() || ddi <= QDate(1899, 12, 30) || Vazio("xLocDesemb") || Vazio("UFDesemb") ||
        Vazio("tpViaTransp") || Vazio("tpIntermedio")) {
      Erro(QStringLiteral("Informe todos os dados da declaração de importação."), dbeNDI, tsImportacao);
      return false;
    }
  }
  if (pcAbas->isTabVisible(pcAbas->indexOf(tsExportacao))) {
    Definir("UFSaidaPais", CodigoDe(cbUFSaidaPais).trimmed());
    if (Vazio("UFSaidaPais") || Vazio("xLocExporta")) {
      Erro(QStringLiteral("Informe todos os dados da Exportação."), cbUFSaidaPais, tsExportacao);
      return false;
    }
  }
  // On an exit, blank species and brand of the volumes are taken from the InfoGeral settings. If
  // one of the two is then filled, the numbering becomes "1". This runs before the transport
  // checks, which demand these fields.
  if (ModoMovimentacao.toUpper() == QLatin1String("S")) {
    if (Vazio("especieVolumes"))
      Definir("especieVolumes", GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("especie"), QString(), fConexao));
    if (Vazio("marcaVolumes"))
      Definir("marcaVolumes", GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("marca"), QString(), fConexao));
    if (!Vazio("especieVolumes") || !Vazio("marcaVolumes")) Definir("numeracaoVolumes", QStringLiteral("1"));
  }
  if (!UValidadores::ValidarInscricaoEstadual(Empresa.IE, Empresa.UF)) {
    Erro(QStringLiteral("IE do emitente Inválida."));
    return false;
  }
  if (Vazio("idNatOp")) return Informar(QStringLiteral("Selecione uma Natureza de Operação."), cbNatop), false;
  if (Vazio("docProprio"))
    return Informar(QStringLiteral("Informe se é um documento próprio ou não."), cbDocProprio), false;
  if (Vazio("idAidf")) return Informar(QStringLiteral("Selecione a AIDF."), btnAIDF), false;
  if (entrada && Vazio("serie")) return Informar(QStringLiteral("Informe a série."), dbeSerie), false;
  if (Vazio("finNFe")) return Informar(QStringLiteral("Informe a finalidade da nota."), cbFinalidade), false;
  const bool terceiro = Txt("docProprio") == QLatin1String("N");
  // The key is demanded for an entry of species NFE issued by someone else. On an own document the
  // field may still be blank at this point.
  if (entrada && especie == QLatin1String("NFE") && terceiro) {
    if (Vazio("chaveNFe")) return Informar(QStringLiteral("Informa a chave da NFe."), dbeChaveNFe), false;
    if (Txt("chaveNFe").size() != 44)
      return Informar(QStringLiteral("A chave da NFe deve possuir exatamente 44 caracteres.."), dbeChaveNFe), false;
    // A movement without a number skips the search for a repeated key, which compares against that
    // number.
    if (!Vazio("idMovimentacao") && ChaveNFeRepetida())
      return Informar(QStringLiteral("A chave da NFe esta repetida."), dbeChaveNFe), false;
  }
  if (Vazio("modFrete")) return Informar(QStringLiteral("Selecione a modalidade do frete."), cbFrete), false;
  if (especie == QLatin1String("NFE")) {
    if (Vazio("idPessoa")) return Informar(QStringLiteral("Selecione Remetente/Destinatario."), btnPessoa), false;
    // This city code skips the checks of document, address, e-mail and postal code. The transport
    // checks further down still apply to it.
    if (Txt("codcidade") != QLatin1String("9999999")) {
      const QString doc = Txt("cpfCnpj");
      // A valid CNPJ also needs a state registration valid for its state. Another document has to
      // be a valid CPF, and no registration is checked for it.
      if (UValidadores::ValidarCNPJ(doc)) {
        if (!UValidadores::ValidarInscricaoEstadual(Txt("rgIe"), Txt("uf")))
          return Erro(QStringLiteral("IE do Remetente/Destinatario Inválida."), dbeRgIe), false;
      } else if (!UValidadores::ValidarCPF(doc)) {
        return Erro(QStringLiteral("CPF/CNPJ do Remetente/Destinatario Inválido."), dbeCpfCnpj), false;
      }
      if (Vazio("cep")) return Informar(QStringLiteral("Informe o CEP Remetente/Destinatario."), dbeCep), false;
      if (Vazio("bairro")) return Informar(QStringLiteral("Informe o bairro."), dbeBairro), false;
      if (Vazio("logradouro")) return Informar(QStringLiteral("Informe o logradouro."), dbeLogradouro), false;
      if (Vazio("numero")) return Informar(QStringLiteral("Informe o número."), dbeNumero), false;
      bool inteiro = false;
      // The conversion is run for its success flag alone: "120" passes, while "120A" and "S/N" are
      // refused.
      Txt("numero").trimmed().toLongLong(&inteiro);
      if (!inteiro) return Informar(QStringLiteral("O campo número NÃO deve conter letras."), dbeNumero), false;
      if (!UValidadores::ValidarEmail(Txt("emial"), true))
        return Informar(QStringLiteral("Email inválido."), dbeEmail), false;
      if (!UValidadores::ValidarCEP(ApenasNumeros(Txt("cep"))))
        return Informar(QStringLiteral("CEP inválido."), dbeCep), false;
    }
    // Transport.
    if (cbFrete->currentIndex() >= 0 && cbFrete->currentIndex() <= 2 && Vazio("cpfCnpjTransp"))
      return Informar(QStringLiteral("Informe o CPF/CNPJ do transportador."), dbeCpfCnpjTransp, tsTransportador), false;
    // The carrier is asked for with the first three entries, codes 0 to 2; own transport, codes 3
    // and 4, needs no carrier but still needs the volumes and weights. Code 9 needs neither. The
    // first blank field of the six is the one told.
    if (CodigoDe(cbFrete) != QLatin1String("9")) {
      const std::tuple<const char*, const char*, TDBEditEx*> volumes[] = {
          {"qtdeVolumes", "Informe a quantidade de volumes.", dbeQtdeVolumes},
          {"especieVolumes", "Informe a espécie do(s) volume(s).", dbeEspecieVolumes},
          {"marcaVolumes", "Informe a marca do(s) volume(s).", dbeMarcaVolumes},
          {"numeracaoVolumes", "Informe a numeração do(s) volume(s).", dbeNumeracaoVolumes},
          {"pesoB", "Informe peso bruto.", dbePesoB},
          {"pesoL", "Informe peso liquido.", dbePesoL}};
      for (const auto& [campo, texto, editor] : volumes)
        if (Vazio(campo)) return Informar(QString::fromUtf8(texto), editor, tsTransportador), false;
    }
  }
  if (entrada && terceiro) {
    if (Vazio("numNF")) return Informar(QStringLiteral("Informe o número da NF."), dbeNumNF), false;
    if (!Vazio("idMovimentacao") && NumeroNFRepetido())
      return Informar(QStringLiteral("O número da nota fiscal está repetido."), dbeNumNF), false;
  }
  if (Txt("aidf").toUpper() == QLatin1String("NFE") && entrada && cbDocProprio->currentIndex() == 1) {
    // What was typed is compared with what the key itself carries: the issuer's CNPJ, the series
    // and the number. The CNPJ is reduced to digits first, as the field may hold punctuation.
    TValidaChaveNFe chave(Txt("chaveNFe"), [] { return Agora().date(); });
    if (ApenasNumeros(Txt("cpfCnpj")) != chave.Cnpj())
      return Informar(QStringLiteral("O CNPJ do ") + lbNome->text() + QStringLiteral(" não confere com a Chave da NFe."),
                      btnPessoa),
             false;
    if (especie != QLatin1String("NFE"))
      return Informar(QStringLiteral("A espécie não confere com a Chave da NFe."), dbeNumNF), false;
    // The key carries the series with three digits, so a typed "1" is compared as "001".
    if (Txt("serie").rightJustified(3, QLatin1Char('0')) != chave.Serie())
      return Informar(QStringLiteral("A série não confere com a Chave da NFe"), dbeNumNF), false;
    if (M().FieldByName(QStringLiteral("numNF")).AsInteger() != chave.Numero())
      return Informar(QStringLiteral("O número da nota fiscal não confere com a Chave da NFe"), dbeNumNF), false;
    if (Empresa.CEP.isEmpty()) return Informar(QStringLiteral("Informe o CEP da Empresa.")), false;
  }
  if (!ValidarDatas()) return false;
  const int finalidade = Txt("finNFe").toInt();
  if ((finalidade == 2 || finalidade == 4) && fConsultas->zqNotasReferenciadas->RecordCount() == 0) {
    Informar(finalidade == 2 ? QStringLiteral("NFe complementar sem nota referenciada.")
                             : QStringLiteral("NFe de devolução sem nota referenciada."),
             btnNFRefAdd, tsNFRef);
    return false;
  }
  return true;
}

// The limits are counted from today. On a 15 March, inicio is 1 January of the previous year,
// doisMeses is 15 January, and an exit may be dated up to 22 March, while an entry may not pass
// today. Dates before inicio are refused; those between it and doisMeses need the user's consent.
bool TfmdMovimentacaoNFe::ValidarDatas() {
  const QDate hoje = Agora().date();
  const QDate inicio(hoje.addMonths(-12).year(), 1, 1);
  const QDate doisMeses = hoje.addMonths(-2);
  const QString caption = CaptionData();
  const QDate emissao = M().FieldByName(QStringLiteral("dtEmissao")).AsDate();
  const QDate mov = M().FieldByName(QStringLiteral("dtMovimentacao")).AsDate();
  // An empty or invalid date is not refused by this method: the tests on it are skipped, and so is
  // the comparison between the two.
  if (emissao.isValid()) {
    if (emissao > hoje)
      return Informar(QStringLiteral("A data de emissão não pode ser superior a data atual."), dbeDtEmissao), false;
    if (emissao < inicio)
      return Informar(QStringLiteral("A data de emissão não pode ser inferior a ") + inicio.toString(QStringLiteral("dd/MM/yyyy")),
                      dbeDtEmissao),
             false;
    if (emissao < doisMeses &&
        !Perguntar(QStringLiteral("A data de emissão é ") + QString::number(emissao.daysTo(hoje)) +
                   QStringLiteral(" Dia(s) inferior a data atual.Deseja continuar?"))) {
      Focar(dbeDtEmissao, nullptr);
      return false;
    }
  }
  if (mov.isValid()) {
    const QString modoMov = Txt("modoMov");
    if (modoMov == QLatin1String("E") && mov > hoje)
      return Informar(QStringLiteral("A ") + caption + QStringLiteral(" não pode ser superior a data atual."),
                      dbeDtMovimentacao),
             false;
    const QDate limite = hoje.addDays(7);
    if (modoMov == QLatin1String("S") && mov > limite)
      return Informar(QStringLiteral("A ") + caption + QStringLiteral(" não pode ser superior a ") +
                          limite.toString(QStringLiteral("dd/MM/yyyy")),
                      dbeDtMovimentacao),
             false;
    if (mov < inicio)
      return Informar(QStringLiteral("A ") + caption + QStringLiteral(" não pode ser inferior a ") +
                          inicio.toString(QStringLiteral("dd/MM/yyyy")),
                      dbeDtMovimentacao),
             false;
    if (mov < doisMeses && !Perguntar(QStringLiteral("A ") + caption + QStringLiteral(" emissão é ") +
                                      QString::number(mov.daysTo(hoje)) +
                                      QStringLiteral(" Dia(s) inferior a data atual.Deseja continuar?")))
      return false;
    // Compares days alone. The times within one day were already settled by CarimbarEmissao.
    if (emissao.isValid() && mov < emissao)
      return Informar(QStringLiteral("A data da emissão não pode ser superior a data de movimentação"), dbeDtEmissao),
             false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Saving

bool TfmdMovimentacaoNFe::ValidarItens() {
  TQuery& itens = *ZQDetalhe;
  // A note is "Normal" (issued, in the books and the stock) with its lines:
  // one whose lines were all refused or cancelled is kept being assembled.
  if (CodigoDe(cbSituacao) == QLatin1String("E")) {
    // This pass reads the rows by index, so the dataset's cursor stays where it is. Without a
    // cancelado field a line counts as valid. Two lines both marked "S" leave algumItem false, and
    // the note cannot be saved as Normal.
    const TField* cancelado = itens.Active() ? itens.FindField(QStringLiteral("cancelado")) : nullptr;
    bool algumItem = false;
    for (int i = 0; itens.Active() && !algumItem && i < itens.RecordCount(); ++i)
      algumItem = !cancelado || itens.ValorNaLinha(i, cancelado->Index()).toString() != QLatin1String("S");
    if (!algumItem)
      return Informar(QStringLiteral("A nota não tem itens: inclua ao menos um item antes de gravá-la como Normal."),
                      DBGridEx),
             false;
  }
  // A note without lines gets this far when its situation is not Normal, and it may be saved that
  // way.
  if (!itens.Active() || itens.RecordCount() == 0) return true;
  // The scan below moves the cursor of the dataset the grid shows, so painting is held back. The
  // small struct turns it on again on the early returns too.
  DBGridEx->setUpdatesEnabled(false);
  struct Religar {
    QWidget* g;
    ~Religar() { g->setUpdatesEnabled(true); }
  } religar{DBGridEx};
  const bool nfe = Txt("tpNota").toUpper() == QLatin1String("NFE");
  const QString uf = Txt("uf");
  itens.First();
  // Stops at the first line with a problem and leaves the cursor on it, so the grid shows the line
  // the message is about.
  while (!itens.Eof()) {
    const QString idItem = itens.FieldByName(QStringLiteral("idItem")).AsString();
    const QString cfop = itens.FieldByName(QStringLiteral("codCfop")).IsNull() ? QString()
                                                                            : itens.FieldByName(QStringLiteral("codCfop")).AsString();
    if (cfop.isEmpty()) return Erro(QStringLiteral("Informe o CFOP do item ") + idItem), false;
    if (nfe) {
      // The first CFOP digit tells where the other party is: 1 and 5 inside the state, 2 and 6 in
      // another state, 3 and 7 abroad. With a counterpart in the company's own state, 5102 passes
      // and 6102 is refused.
      const QChar d = cfop.at(0);
      if (uf == QLatin1String("EX")) {
        if (d != QLatin1Char('3') && d != QLatin1Char('7'))
          return Erro(QStringLiteral("CFOP inválido para operação no exterior.")), false;
      } else if (uf == Empresa.UF) {
        if (d != QLatin1Char('1') && d != QLatin1Char('5'))
          return Erro(QStringLiteral("CFOP inválido para operação dentro do estado.")), false;
      } else if (d != QLatin1Char('2') && d != QLatin1Char('6')) {
        return Erro(QStringLiteral("CFOP inválido para operação fora do estado.")), false;
      }
    }
    // An item of type "C" needs a tank from 1 to 1000. A null tank reads as 0 and is refused with
    // the others out of range.
    if (itens.FieldByName(QStringLiteral("tipo")).AsString().toUpper() == QLatin1String("C")) {
      const TField& tanque = itens.FieldByName(QStringLiteral("idTanque"));
      const int t = tanque.IsNull() ? 0 : tanque.AsInteger();
      if (t < 1 || t > 1000) return Informar(QStringLiteral("Selecione o Tanque do item ") + idItem), false;
    }
    itens.Next();
  }
  return true;
}

// Carries the costs of an entry saved as Normal into its products, if the nature allows it
// (alteraProduto "S"). Two settings act separately: RecalcPrecoVenda reworks the cost and the sale
// price, AlterarPrecoCompra stores the purchase price. BtnOkClick calls this after its savepoint,
// so the changes go away when the save fails.
void TfmdMovimentacaoNFe::AtualizarPrecos() {
  if (Txt("alteraProduto") != QLatin1String("S") || Txt("modoMov") != QLatin1String("E") ||
      Txt("stMov") != QLatin1String("E"))
    return;
  const bool recalcular = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("RecalcPrecoVenda"), false, fConexao).toBool();
  const bool impCompra = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpCompra"), false, fConexao).toBool();
  const bool precoCompra = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("AlterarPrecoCompra"), false, fConexao).toBool();
  if (!recalcular && !precoCompra) return;
  TQuery& itens = *ZQDetalhe;
  const QDate hoje = Agora().date();
  auto moeda = [&itens](const char* c) { return TelasMovimento::MoedaDoCampo(itens, c); };
  auto percentual = [](Currency valor, Currency subTotal) {
    return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(valor / subTotal, -2) * 100.0);
  };
  itens.First();
  while (!itens.Eof()) {
    // The columns are read by position further down, 0 for pImpCompra up to 5 for pComissao, so
    // the SELECT and those indexes must change together. A product that is not found is passed
    // over.
    QSqlQuery p = Consulta(fConexao);
    ExecutarSQLPreparado(p,
                         QStringLiteral("SELECT pImpCompra, pAgregacao, pImpVenda, pCusto, pLucro, pComissao, dtCadastro "
                                        "FROM produtos WHERE idProduto = ?"),
                         {itens.FieldByName(QStringLiteral("idProduto")).Value()});
    if (p.next()) {
      if (recalcular) {
        TCalculaPrecoVenda c;
        c.PrecoCompra = moeda("valUn");
        const Currency sub = moeda("subTotal");
        // The percentages are shares of the subtotal, so a zero subtotal would be a division by
        // zero. In that case the four fields keep the values the object starts with.
        if (sub > Currency()) {
          c.DescontoPer = percentual(moeda("valDesconto"), sub);
          c.FretePer = percentual(moeda("valFrete"), sub);
          c.SeguroPer = percentual(moeda("valSeguro"), sub);
          c.OutrasDespPer = percentual(moeda("valOutrasDespesas"), sub);
        }
        // With ObterImpCompra the purchase tax is the sum of the item's own rates: 1.65 of PIS,
        // 7.60 of COFINS and 18.00 of ICMS give 27.25. Without it the rate stored in the product
        // is used.
        c.ImpCompraPer = impCompra ? moeda("pPIS") + moeda("pCOFINS") + moeda("pICMS") : MoedaQ(p, 0);
        c.IPIPer = moeda("pIPI");
        c.AgregacaoPer = MoedaQ(p, 1);
        c.ImpVendaPer = MoedaQ(p, 2);
        c.CustoPer = MoedaQ(p, 3);
        c.LucroPer = MoedaQ(p, 4);
        c.ComissaoPer = MoedaQ(p, 5);
        // The rates have to be set before this call, and the acquisition value, the cost and the
        // sale price are read after it.
        c.CalculoEspecial();
        // IFNULL keeps the registration date a product already has and fills a missing one with
        // today. The thirteen values below follow the order of the placeholders.
        QSqlQuery u = Consulta(fConexao);
        ExecutarSQLPreparado(
            u,
            QStringLiteral("UPDATE produtos SET dtCadastro = IFNULL(dtCadastro, ?), dtAtualizacao = ?, valCompra = ?,"
                           " pDescontoComp = ?, pFrete = ?, pSeguro = ?, pOutrDesp = ?, pIPIEnt = ?, pImpCompra = ?,"
                           " valAquisicao = ?, custo = ?, valVenda = ? WHERE idProduto = ?"),
            {hoje, hoje, c.PrecoCompra.ToDouble(), c.DescontoPer.ToDouble(), c.FretePer.ToDouble(),
             c.SeguroPer.ToDouble(), c.OutrasDespPer.ToDouble(), c.IPIPer.ToDouble(), c.ImpCompraPer.ToDouble(),
             c.ValorAquisicao.ToDouble(), c.CustoVal.ToDouble(), c.PrecoVenda.ToDouble(),
             itens.FieldByName(QStringLiteral("idProduto")).Value()});
      }
      if (precoCompra) {
        QSqlQuery u = Consulta(fConexao);
        ExecutarSQLPreparado(u, QStringLiteral("UPDATE produtos SET dtAtualizacao = ?, valCompra = ? WHERE idProduto = ?"),
                             {hoje, moeda("valUn").ToDouble(), itens.FieldByName(QStringLiteral("idProduto")).Value()});
      }
    }
    itens.Next();
  }
}

// The checks and the questions to the user come before the first write, so a refusal there leaves
// the other tables as they were. After that, a failure goes back to the savepoint: earlier work of
// the same opening, such as items already added, survives and the user can try again.
void TfmdMovimentacaoNFe::BtnOkClick(QObject* Sender) {
  try {
    // The dates checked are the dates typed.
    if (!FormBase::GravarCampos(*Campos, this)) return;
    if (!ValidarMovimentacao()) return;
    if (!ValidarItens()) return;
    if (!ConfirmarLivros()) return;
    AbrirUnidade();
    // What is written from here on goes with the save, or not at all.
    FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("SAVEPOINT tarv_mov_salvar"));
    // A save that committed took the savepoint with it: there is nothing
    // left to undo.  A savepoint gone otherwise went with its transaction
    // (ended by the server): the error that ended it is the one the user is
    // told.
    const auto voltar = [this] {
      if (Salvo()) return;
      try {
        FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("ROLLBACK TO SAVEPOINT tarv_mov_salvar"));
      } catch (const std::exception& e) {
        const QString m = MensagemDe(e);
        // A savepoint that is already gone is the expected case after the server ended the
        // transaction, so it is not logged. Other failures are logged and not thrown, so that they
        // do not hide the error being handled.
        if (!(m.contains(QLatin1String("SAVEPOINT")) && m.contains(QLatin1String("does not exist"))))
          GravarLogErro(QStringLiteral("TfmdMovimentacaoNFe.BtnOkClick: ") + m);
      }
    };
    bool salvo = false;
    try {
      AtualizarPrecos();
      // Cancelling a note cancels its accounts as well. If that is refused, the price changes made
      // just above are undone and the form stays as it was. A movement without a number has no
      // accounts to look for.
      if (CodigoDe(cbSituacao) == QLatin1String("C") && !Vazio("idMovimentacao")) {
        if (!CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false,
                                     M().FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt(), fConexao)) {
          voltar();
          return;
        }
      }
      TfmdMestreDetalhe::BtnOkClick(Sender);
      // The base can return without an exception and without having saved. A row that is still in
      // edit, with no save reported, counts as refused and leads back to the savepoint.
      salvo = Salvo() || !EditandoQ(ZQMestre);
    } catch (...) {
      voltar();
      throw;
    }
    if (!salvo) {
      voltar();
      return;
    }
    // fUnidade is empty when a transaction was already open before this form needed one;
    // confirming it is then left to whoever began it.
    if (fUnidade) fUnidade->Confirmar();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdMestreDetalhe.BtnOkClick"), e));
  }
}

// Returns false when the user declines, and BtnOkClick then stops before writing. A note that
// neither enters nor leaves a day's books passes without a question.
bool TfmdMovimentacaoNFe::ConfirmarLivros() {
  // A note stored as issued into a day whose books were written, or taken
  // out of one (cancelled, or moved to another day), is told before it is
  // stored; another issuer's note may enter today instead.
  const QString st = Txt("stMov");
  const QDate dia = M().FieldByName(QStringLiteral("dtMovimentacao")).AsDate();
  const bool estava = fStMovAberto == QLatin1String("E");
  // A Normal note moved from the 5th to the 6th both leaves the 5th and enters the 6th. One that
  // is cancelled just leaves, one going from "M" to "E" just enters, and one saved again as "E" on
  // the same day does neither.
  const bool sai = estava && (st != QLatin1String("E") || dia != fDiaAberto);
  const bool entra = st == QLatin1String("E") && (!estava || dia != fDiaAberto);
  // A note that has no number yet, or has number 0, is named in the message by its movement
  // number.
  const QString numero = Vazio("numNF") || Txt("numNF") == QLatin1String("0") ? Txt("idMovimentacao") : Txt("numNF");
  const QString documento =
      QStringLiteral("O documento %1 %2").arg(Txt("especie").isEmpty() ? Txt("tpNota") : Txt("especie"), numero);
  if (sai && !LivrosEscritos::Confirmar(fConexao, fDiaAberto, documento, false)) return false;
  if (!entra) return true;
  const bool terceiro = Txt("modoMov") == QLatin1String("E") && Txt("docProprio") != QLatin1String("S");
  QDate escolhido = dia;
  if (!(terceiro ? LivrosEscritos::DiaDeEntrada(fConexao, escolhido, Agora().date(), documento)
                 : LivrosEscritos::Confirmar(fConexao, dia, documento)))
    return false;
  // For another issuer's entry, DiaDeEntrada may have changed the day. The movement then takes
  // that day with the current time, since the time typed belonged to the other date.
  if (escolhido != dia) {
    MestreEmEdicao();
    Definir("dtMovimentacao", escolhido);
    Definir("hrMovimentacao", SemMilissegundos(Agora().time()));
    Campos->Mostrar();
  }
  return true;
}

// ---------------------------------------------------------------------------
// Totals

void TfmdMovimentacaoNFe::AtualizarTotais() {
  // The sums come from the items table and not from the grid, so a line has to be posted before
  // this is called. The row has to be in edit because the header fields are written at the end.
  MestreEmEdicao();
  const TField& id = M().FieldByName(QStringLiteral("idMovimentacao"));
  // IFNULL turns the null that SUM gives over no rows into 0. Lines with cstICMS 101 stay out of
  // the ICMS base and amount, but count in the other sums.
  QSqlQuery q = Consulta(fConexao);
  // Cancelled lines count nowhere, as in stock and in the movement of a sale.
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT IFNULL(SUM(subTotal), 0), IFNULL(SUM(valDesconto), 0), IFNULL(SUM(valOutrasDespesas), 0),"
                     " IFNULL(SUM(valFrete), 0), IFNULL(SUM(valSeguro), 0), IFNULL(SUM(vPIS), 0),"
                     " IFNULL(SUM(vCOFINS), 0), IFNULL(SUM(vIPI), 0), IFNULL(SUM(vII), 0),"
                     " IFNULL(SUM(IF(cstICMS <> '101', bcICMS, 0)), 0), IFNULL(SUM(IF(cstICMS <> '101', vICMS, 0)), 0),"
                     " IFNULL(SUM(bcICMSST), 0), IFNULL(SUM(vICMSST), 0), IFNULL(SUM(vFCP), 0),"
                     " IFNULL(SUM(vFCPST), 0), IFNULL(SUM(vFCPSTRet), 0)"
                     " FROM itens WHERE idMovimentacao = ? AND IFNULL(cancelado, 'N') <> 'S'"),
      {id.IsNull() ? QVariant(0) : id.Value()});
  if (!q.next()) return;
  Currency s[16];
  // The position in the SELECT is the index used from here on, in s and in the table of fields
  // below. A column added in the middle of the query shifts all the indexes after it.
  for (int i = 0; i < 16; ++i) s[i] = MoedaQ(q, i);
  auto r2 = [](Currency v) { return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(v.ToDouble(), -2)); };
  const std::pair<const char*, int> campos[] = {
      {"totalBruto", 0}, {"valDesconto", 1}, {"valOutrasDespesas", 2}, {"valFrete", 3}, {"valSeguro", 4},
      {"valPIS", 5},     {"valCOFINS", 6},   {"valIPI", 7},            {"valII", 8},    {"bcICMS", 9},
      {"valICMS", 10},   {"bcICMSST", 11},   {"valICMSST", 12},        {"valFCP", 13},  {"valFCPST", 14},
      {"valFCPSTRet", 15}};
  for (const auto& [campo, i] : campos) M().FieldByName(QString::fromLatin1(campo)).SetAsCurrency(r2(s[i]));
  // Products less discount, plus freight, insurance, other expenses, II and IPI: 100.00 - 10.00 +
  // 5.00 + 2.00 + 1.00 + 0.00 + 3.00 = 101.00. With somaICMSST "S", ICMS ST of 8.00 and FCP ST of
  // 1.00 bring it to 110.00. The terms are added as summed and the result is rounded, not each
  // term before.
  Currency total = (s[0] - s[1] + s[3] + s[4] + s[2] + s[8] + s[7]).RoundHalfAway(2);
  if (Txt("somaICMSST") == QLatin1String("S")) total = (total + s[12] + s[14]).RoundHalfAway(2);
  M().FieldByName(QStringLiteral("totalLiquido")).SetAsCurrency(total);
  AtualizarVolumes();
  Campos->Mostrar();
}

// Gives an exit its number of volumes and its weights from the lines not cancelled, multiplying
// each product weight by its quantity. It writes through Definir, so the row must be in edit;
// AtualizarTotais sees to that.
void TfmdMovimentacaoNFe::AtualizarVolumes() {
  const TField& id = M().FieldByName(QStringLiteral("idMovimentacao"));
  if (id.IsNull()) return;
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT IFNULL(SUM(qtde), 0), IFNULL(SUM(qtde * pesoBruto), 0),"
                                      " IFNULL(SUM(qtde * pesoLiquido), 0) FROM itens"
                                      " WHERE idMovimentacao = ? AND IFNULL(cancelado, 'N') <> 'S'"),
                       {id.Value()});
  if (!q.next()) return;
  const double qtde = q.value(0).toDouble(), bruto = q.value(1).toDouble(), liquido = q.value(2).toDouble();
  // When the items carry no weight, what was typed in the volume fields is kept, the quantity
  // included.
  if (bruto <= 0 && liquido <= 0) return;
  if (ModoMovimentacao.toUpper() != QLatin1String("S") || (Vazio("especieVolumes") && Vazio("marcaVolumes"))) return;
  Definir("qtdeVolumes", int(TCalculo::Arredondamento(qtde, 0)));
  Definir("pesoB", bruto);
  Definir("pesoL", liquido);
}

// ---------------------------------------------------------------------------
// Nature of operation

QString TfmdMovimentacaoNFe::SubstituirMarcadores(const QString& texto, const QDate& hoje) {
  // QString::replace changes the string it is called on, so it works on a copy and the caller's
  // text is kept. The day is a parameter, so the result follows the form's clock.
  QString r = texto;
  return r.replace(QStringLiteral("@dataAtual"), hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

// Remembers the entry selected on arrival, so that cbNatopExit can tell a real change from the
// focus merely passing through.
void TfmdMovimentacaoNFe::cbNatopEnter() { fTagNatop = cbNatop->currentIndex(); }

// Stores the nature and its alteraProduto flag, which AtualizarPrecos tests later. It does not
// touch the items, so it can also run when a note is opened. Without a selected nature nothing
// changes, the global flag included.
void TfmdMovimentacaoNFe::AplicarNatureza() {
  const QString cod = CodigoDe(cbNatop);
  if (cod.isEmpty()) return;
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT transferencia, alteraProduto FROM nat_op WHERE idNatOp = ?"), {cod.toInt()});
  const bool achou = q.next();
  MestreEmEdicao();
  Definir("idNatOp", cod.toInt());
  Definir("alteraProduto", achou ? q.value(1) : QVariant());
  NaturezaTransferencia = achou && q.value(0).toString() == QLatin1String("S");
}

// Gives the items the first CFOP of the new nature that suits the counterpart's state, loads the
// tax rules of that CFOP and recalculates. EscolherPessoa calls it too, when a new counterpart is
// in another state.
void TfmdMovimentacaoNFe::cbNatopChange() {
  const QString cod = CodigoDe(cbNatop);
  MestreEmEdicao();
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT tipo FROM nat_op WHERE idNatOp = ?"), {cod.toInt()});
  Definir("tipoNatOp", q.next() ? q.value(0) : QVariant());
  const QString uf = Txt("uf");
  // The two first digits that suit the place, one for entries and one for exits. Both are tried,
  // and the CFOPs registered for the nature decide which is found.
  const QString classe = uf == QLatin1String("EX") ? QStringLiteral("37")
                         : uf == Empresa.UF       ? QStringLiteral("15")
                                                  : QStringLiteral("26");
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT codCfop FROM cfops WHERE idNatOp = ? AND (LEFT(codCfop, 1) = ? OR "
                                      "LEFT(codCfop, 1) = ?) ORDER BY codCfop LIMIT 1"),
                       {cod.toInt(), QString(classe.at(0)), QString(classe.at(1))});
  const QString cfop = q.next() ? q.value(0).toString() : QString();
  cbNatop->setToolTip(cbNatop->currentText());
  TQuery& itens = *ZQDetalhe;
  if (itens.Active() && itens.RecordCount() > 0) {
    // The lines are posted one at a time, ahead of the movement's own save. The transaction lets
    // them be undone together if the form is closed without saving.
    AbrirUnidade();
    Blo::Impostos::TImpostosBlo impostos(fConexao);
    TcalcularImpostos calc;
    const int modFrete = Txt("modFrete").toInt();
    itens.First();
    while (!itens.Eof()) {
      itens.Edit();
      itens.FieldByName(QStringLiteral("codCfop")).SetAsString(cfop);
      TReturnCustom<Dto::Impostos::TImpostosDto> r = impostos.SelectByCfop(cfop);
      // The result carries a bare pointer; taking ownership here frees it on the early returns as
      // well.
      std::unique_ptr<Dto::Impostos::TImpostosDto> dono(r.Value);
      // An error whose text contains "diverge de um" does not stop the loop: the line gets the new
      // CFOP and keeps its taxes. Other errors are shown and end the change at this line.
      if (r.HasError && !r.Mensage.contains(QStringLiteral("diverge de um"))) {
        Informar(r.Mensage);
        return;
      }
      if (!r.HasError) {
        const Dto::Impostos::TImpostosDto& t = *dono;
        auto texto = [&itens](const char* c, const QString& v) { itens.FieldByName(QString::fromLatin1(c)).SetAsString(v); };
        auto valor = [&itens](const char* c, Currency v) { itens.FieldByName(QString::fromLatin1(c)).SetAsCurrency(v); };
        texto("cstICMS", t.CstICMS.Value());
        valor("pRedICMS", t.PRedICMS.Value());
        valor("pICMS", t.PICMS.Value());
        valor("pAgrICMSST", t.PAgrICMSST.Value());
        valor("pRedICMSST", t.PRedICMSST.Value());
        valor("pICMSST", t.PICMSST.Value());
        texto("cstPIS", t.CstPIS.Value());
        valor("pPIS", t.PPIS.Value());
        texto("cstCOFINS", t.CstCOFINS.Value());
        valor("pCOFINS", t.PCOFINS.Value());
        texto("cstIPI", t.CstIPI.Value());
        valor("pIPI", t.PIPI.Value());
        auto m = [&itens](const char* c) { return TelasMovimento::MoedaDoCampo(itens, c); };
        // The calculator is reused from line to line, so the previous line's values are cleared
        // first. The rates are read back from the item just written, while the CST codes come from
        // the rule. The FCP rates are not among the fields loaded above, so the line's own are
        // used.
        calc.Limpar();
        calc.SetQtde(m("qtde"));
        calc.SetValorUnit(m("valUn"));
        calc.SetValorDesconto(m("valDesconto"));
        calc.SetValorSeguro(m("valSeguro"));
        calc.SetValorOutrasDespesas(m("valOutrasDespesas"));
        calc.SetFrete(modFrete, m("valFrete"));
        calc.ICMS().PercentRed = m("pRedICMS");
        calc.ICMS().Aliquota = m("pICMS");
        calc.ICMS().CST = t.CstICMS.Value();
        calc.ICMSST().PercentAgr = m("pAgrICMSST");
        calc.ICMSST().PercentRed = m("pRedICMSST");
        calc.ICMSST().Aliquota = m("pICMSST");
        calc.PIS().Aliquota = m("pPIS");
        calc.PIS().CST = t.CstPIS.Value();
        calc.COMFINS().Aliquota = m("pCOFINS");
        calc.COMFINS().CST = t.CstCOFINS.Value();
        calc.IPI().Aliquota = m("pIPI");
        calc.IPI().CST = t.CstIPI.Value();
        calc.FCP().Aliquota = m("pFCP");
        calc.FCPST().Aliquota = m("pFCPST");
        calc.FCPSTRet().Aliquota = m("pFCPSTRet");
        calc.Calcular();
        // Ties a base and an amount to their two item fields and to the tax's name for the
        // message, so that one loop can check and store the eight taxes.
        struct TPar {
          const char* bc;
          const char* v;
          Currency base, val;
          const char* nome;
        };
        const TPar pares[] = {{"bcICMS", "vICMS", calc.ICMS().BC, calc.ICMS().Valor, "ICMS"},
                              {"bcICMSST", "vICMSST", calc.ICMSST().BC, calc.ICMSST().Valor, "ICMS ST"},
                              {"bcFCP", "vFCP", calc.FCP().BC, calc.FCP().Valor, "FCP"},
                              {"bcFCPST", "vFCPST", calc.FCPST().BC, calc.FCPST().Valor, "FCP ST"},
                              {"bcFCPSTRet", "vFCPSTRet", calc.FCPSTRet().BC, calc.FCPSTRet().Valor, "FCP ST Retido"},
                              {"bcPIS", "vPIS", calc.PIS().BC, calc.PIS().Valor, "PIS"},
                              {"bcCOFINS", "vCOFINS", calc.COMFINS().BC, calc.COMFINS().Valor, "COFINS"},
                              {"bcIPI", "vIPI", calc.IPI().BC, calc.IPI().Valor, "IPI"}};
        for (const TPar& p : pares) {
          // Tested before the pair is written; with a negative base the line is not posted and the
          // remaining lines are not visited.
          if (p.base < Currency()) {
            Erro(QStringLiteral("A Base de Cálculo do ") + QLatin1String(p.nome) +
                 QStringLiteral(" não pode ser menor que zero."));
            return;
          }
          valor(p.bc, p.base);
          valor(p.v, p.val);
        }
      }
      itens.Post();
      itens.Next();
    }
  }
  // Runs for a note without items too, since the header still has to take the nature. The tabs
  // come last, because they depend on the tipoNatOp stored at the top.
  AplicarNatureza();
  AjustarAbaImportacao();
  AjustarAbaExportacao();
}

// The general text from the settings followed by the remarks of the nature, with the date marker
// filled in. The Simples Nacional wording is the default handed to GetConfig for a company with
// CRT 1; for the others the default is empty.
QString TfmdMovimentacaoNFe::TextoInfCpl() {
  const QString padrao = Empresa.CRT == 1 ? QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\n"
                                                           "DOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS.")
                                          : QString();
  QString texto = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("infCplNFe"), padrao, fConexao).toString();
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT obs FROM nat_op WHERE idNatOp = ?"), {CodigoDe(cbNatop).toInt()});
  const QString obs = q.next() ? q.value(0).toString() : QString();
  if (!texto.trimmed().isEmpty()) texto += QLatin1Char('\r');
  if (!obs.isEmpty()) texto += SubstituirMarcadores(obs, Agora().date());
  return texto;
}

// Takes the first series, in series order, that still has numbers: ultimoNumero 998 with numFinal
// 999 is offered, 999 with 999 is not. It assigns the series and consumes no number. When none
// fits, the species, series and AIDF texts are cleared.
void TfmdMovimentacaoNFe::NumerarDaSerie() {
  // The series of the movement's own kind: an NFC-e numbers from "NFCe".
  const QString especie = Txt("tpNota") == QLatin1String("NFCe") ? QStringLiteral("NFCe") : QStringLiteral("NFe");
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT idAidf, especie, serie, aidf FROM aidfs WHERE especie = ?"
                                      " AND IFNULL(ultimoNumero, 0) < numFinal ORDER BY serie LIMIT 1"),
                       {especie});
  const bool achou = q.next();
  Definir("idAidf", achou ? q.value(0).toInt() : 0);
  Definir("especie", achou ? q.value(1).toString() : QString());
  Definir("serie", achou ? q.value(2).toString() : QString());
  Definir("aidf", achou ? q.value(3).toString() : QString());
}

void TfmdMovimentacaoNFe::cbNatopExit() {
  if (!ZQMestre || !ZQMestre->Active()) return;
  // A stored note whose nature did not change is left alone. A new one goes on in any case: its
  // first nature may be accepted as proposed, and it still needs its text and its series.
  if (cbNatop->currentIndex() == fTagNatop && ZQMestre->State() != TDataSetState::dsInsert) return;
  fTagNatop = cbNatop->currentIndex();
  MestreEmEdicao();
  Definir("infCpl", TextoInfCpl());
  // A note that already has a number keeps its series and its situation. One without a number
  // takes a series and goes back to index 0, "[M] Montando".
  if (M().FieldByName(QStringLiteral("numNF")).AsInteger() == 0) {
    NumerarDaSerie();
    HabilitarSituacao();
    cbSituacao->setCurrentIndex(0);
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbeNome));
  }
  Campos->Mostrar();
}

// ---------------------------------------------------------------------------
// Instalments

void TfmdMovimentacaoNFe::btnGerarPercelasClick() {
  // Replaces the instalments of the movement with newly calculated ones. The checks and the
  // question come before the transaction is opened, so answering no leaves the existing accounts
  // untouched.
  if (!ValidarMovimentacao()) return;
  const Currency total = TelasMovimento::MoedaDoCampo(M(), "totalLiquido");
  if (total > Currency::FromString(QStringLiteral("999999.99")))
    return Informar(QStringLiteral("Valor da Nota não pode Ultrapassar os R$999999,99"));
  const int parcelas = spQtdeParcelas->value();
  const bool entrada = cbEntrada->currentText() == QLatin1String("SIM");
  // The down payment counts as one more share: "SIM" with 3 instalments splits the total in four.
  const int n = parcelas + (entrada ? 1 : 0);
  if (n == 0) return Informar(QStringLiteral("Deve existir pelo menos a entrada ou uma parcela."));
  if (cbCaixa->currentIndex() < 0) return Informar(QStringLiteral("Selecione um caixa."), cbCaixa);
  if (cbTipoPg->currentIndex() < 0) return Informar(QStringLiteral("Selecione uma forma de pagamento."), cbTipoPg);
  if (cbContaCaixa->currentIndex() < 0) return Informar(QStringLiteral("Selecione uma conta do caixa."), cbContaCaixa);
  // The code of a till entry can hold several parts separated by commas, and the first is the
  // till's number: "3,1" gives 3.
  const int caixa = CodigoDe(cbCaixa).section(QLatin1Char(','), 0, 0).toInt();
  if (!TControleCaixa::GetInstance(fConexao)->VerificarCaixa(caixa, -1, true)) return;
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT IFNULL(diaVencimento, 0) FROM pessoas WHERE idPessoa = ?"),
                       {M().FieldByName(QStringLiteral("idPessoa")).Value()});
  const int diaVencimento = q.next() ? q.value(0).toInt() : 0;
  if (!Perguntar(QStringLiteral("Deseja gerar o parcelamento dessa movimentação?"))) return;
  AbrirUnidade();
  // Each share at 2 decimals, as the accounts store them; the rounding
  // remainder goes on the last one, so that they add up to the total.
  const Currency parte = (total / double(n)).RoundHalfAway(2);
  // 100.00 in three shares: parte is 33.33, and the last one is 100.00 - 66.66 = 33.34.
  const Currency ultima = total - parte * std::int64_t(n - 1);
  const std::int64_t id = M().FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt();
  {
    // The earlier instalments go first, so generating twice does not double the accounts. Those
    // with "RST:" in the historico are kept, as they are left out of the grid.
    QSqlQuery d = Consulta(fConexao);
    ExecutarSQLPreparado(d,
                         QStringLiteral("DELETE FROM contas WHERE tpOrigem = 'MOV' AND idOrigem = ? AND tipo = ?"
                                        " AND IFNULL(historico, '') NOT LIKE '%RST:%'"),
                         {qlonglong(id), ModoMovimentacao.toUpper() == QLatin1String("S") ? QStringLiteral("C")
                                                                                          : QStringLiteral("D")});
  }
  TLancamento l(fConexao);
  l.Origem = TTipoOrigem::toMovimentacao;
  l.Tipo = TTipoConta::tcDebito;
  // An exit is money to receive, so it is launched as credit and carries the person's due day.
  // Other movements are launched as debit, without that day.
  if (ModoMovimentacao.toUpper() == QLatin1String("S")) {
    l.Tipo = TTipoConta::tcCredito;
    l.DiaVencimento = diaVencimento;
  }
  l.IdOrigem = id;
  l.IdPessoa = M().FieldByName(QStringLiteral("idPessoa")).AsInteger();
  l.IdOperador = IdOperadorLogado.toInt();
  l.IdCaixa = caixa;
  l.CodContasCaixa = CodigoDe(cbContaCaixa);
  l.CodTipoPg = CodigoDe(cbTipoPg);
  l.QtdeParcelas = parcelas;
  l.Historico = QStringLiteral("NFe: ") + Txt("numNF");
  const QDateTime agora = Agora();
  l.DtLancamento = agora;
  if (entrada) {
    // Without instalments the down payment is the single share, and ultima is then the whole
    // total. With them it takes an ordinary share, and the last instalment carries the remainder.
    l.Valor = parcelas == 0 ? ultima : parte;
    l.Parcela = 0;
    l.DtVencimento = agora.date();
    l.Lancar(TStatusConta::scAberto, false);
  }
  QDate vencimento = agora.date();
  const int intervalo = spIntervalo->value();
  for (int i = 1; i <= parcelas; ++i) {
    // Thirty days count as one calendar month and the rest as days: 30 takes 10 January to 10
    // February, 45 takes it to 25 February. Each date is counted from the one before, not from
    // today.
    vencimento = vencimento.addMonths(intervalo / 30).addDays(intervalo % 30);
    l.DtVencimento = vencimento;
    l.Parcela = i;
    l.Valor = i == parcelas ? ultima : parte;
    // A launch that fails ends the series; the grid reloaded below then shows the accounts that
    // were stored.
    if (!l.Lancar(TStatusConta::scAberto, false)) break;
  }
  AbrirContas();
}

// ---------------------------------------------------------------------------
// Referenced documents

void TfmdMovimentacaoNFe::btnNFRefAddClick() {
  if (!ValidarMovimentacao()) return;
  AbrirUnidade();
  Campos->Gravar();
  // A reference needs a stored movement to belong to, so the row is saved first, inside the open
  // transaction, and put back in edit for the rest of the work. If that save is refused, no
  // reference is started.
  if (EditandoQ(ZQMestre) && !sttSalvar(*ZQMestre)) return;
  MestreEmEdicao();
  TQuery* r = fConsultas->zqNotasReferenciadas;
  if (!r->Active()) r->Open();
  r->Append();
  AbrirFichaReferencia();
}

void TfmdMovimentacaoNFe::AbrirFichaReferencia() {
  if (!MDIGlobal) return;
  MDIGlobal->CriaForm(QStringLiteral("TfchNFReferenciada"));
  // The reference is saved with the movement.
  if (auto* f = qobject_cast<TfchBase*>(MDIGlobal->FindForm(QStringLiteral("TfchNFReferenciada")))) {
    // Created first and changed afterwards, so that what the form sets while being created does
    // not replace this value.
    f->Criar();
    f->AutoCommit = false;
  }
}

void TfmdMovimentacaoNFe::btnNFRefEditClick() {
  TQuery* r = fConsultas->zqNotasReferenciadas;
  if (!r->Active() || r->RecordCount() == 0) {
    Mensagem(QStringLiteral("Não existe registro para editar"), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // Opened before the edit begins, so a change to the reference is kept or dropped together with
  // the movement.
  AbrirUnidade();
  r->Edit();
  AbrirFichaReferencia();
}

void TfmdMovimentacaoNFe::btnNFRefDeleteClick() {
  TQuery* r = fConsultas->zqNotasReferenciadas;
  if (!r->CanModify()) {
    Mensagem(QStringLiteral("Não é possivel Apagar o registro"), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
    return;
  }
  AbrirUnidade();
  // The deletion stays in the form's transaction: closing the form without saving brings the
  // reference back.
  ApagarRegistro(*r);
}

// ---------------------------------------------------------------------------
// Lookups

bool TfmdMovimentacaoNFe::ExibirLista(TlstAuxiliar& lst, const QString& numero, const QString& campoId) {
  // A typed number filters the list, and if a row has exactly that id it is taken without showing
  // the dialog. The exact search matters because the filter's LIKE conditions can also find 112
  // for a typed 12. In the other cases the user chooses. When this returns true, zrqAuxiliar
  // stands on the chosen row; an empty list that was accepted counts as no choice.
  if (!numero.isEmpty()) {
    lst.SetFiltro(numero, true);
    if (lst.zrqAuxiliar->Locate(campoId, numero.toLongLong())) return true;
  } else {
    lst.Open();
  }
  return MostrarLista(lst) == QDialog::Accepted && lst.zrqAuxiliar->RecordCount() > 0;
}

namespace {

// Tells a typed id from a typed name: " 12 " gives "12" and "007" gives "7", while "3A", "-3" and
// an empty text give an empty result. So does a number too large for 64 bits.
QString NumeroDigitado(const QString& texto) {
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n >= 0 ? QString::number(n) : QString();
}

}  // namespace

// Copies the counterpart's data into the movement, so the note keeps its own copy of the name and
// address. The names read here are the aliases of kColunasPessoa, and the row must already be in
// edit.
void TfmdMovimentacaoNFe::CopiarPessoa(const TQuery& q) {
  auto v = [&q](const char* c) { return q.FieldByName(QString::fromUtf8(c)).Value(); };
  Definir("idPessoa", v("ID"));
  Definir("nomePessoa", v("Razão Social"));
  Definir("cpfCnpj", v("CPF / CNPJ"));
  Definir("codcidade", v("Cod. Cidade"));
  Definir("codPais", v("codPais"));
  Definir("uf", v("UF"));
  Definir("cidade", v("Cidade"));
  Definir("bairro", v("Bairro"));
  Definir("logradouro", v("Logradouro"));
  Definir("numero", v("Número"));
  Definir("complemento", v("Complemento"));
  Definir("cep", v("cep"));
  Definir("telefone", v("Telefone"));
  Definir("emial", v("e-mail"));
  // The registration is copied when it is valid for the person's state; otherwise the field is
  // emptied, so an old value from another person does not remain.
  const QString rg = q.FieldByName(QStringLiteral("RG / IE")).AsString();
  Definir("rgIe", UValidadores::ValidarInscricaoEstadual(rg, q.FieldByName(QStringLiteral("UF")).AsString())
                      ? QVariant(rg)
                      : QVariant(QString()));
}

// Chooses among clients or suppliers, directly by number when one was typed. Returns false and
// leaves the movement untouched when nothing was chosen.
bool TfmdMovimentacaoNFe::EscolherPessoa(bool clientes, const QString& numero) {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(clientes ? QStringLiteral("Lista auxiliar de Clientes") : QStringLiteral("Lista auxiliar de Fornecedores"));
  lst.zrqAuxiliar->SetSQL(QStringList{
      QString::fromUtf8(kColunasPessoa), QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
      clientes ? QStringLiteral("WHERE p.tpCliente = 'S'") : QStringLiteral("WHERE p.tpFornecedor = 'S'"),
      QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE \"%%\""
                     " OR p.cpfCnpj LIKE \"%%\" OR p.rgIe LIKE \"%%\" OR c.uf LIKE \"%%\" OR c.cidade LIKE \"%%\""
                     " OR p.bairro LIKE \"%%\" OR p.logradouro LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.email LIKE \"%%\")"),
      QStringLiteral("ORDER BY p.razaoSocial")});
  // Not shown in the list, but it has to stay in the SELECT because CopiarPessoa reads it.
  lst.SetOcultarCampo(QStringLiteral("codPais"));
  if (!ExibirLista(lst, numero, QStringLiteral("ID"))) return false;
  // Kept from before the copy: going from SP to RJ changes the CFOP digits that fit, so the items
  // are recalculated. The first counterpart of a note, with no state before it, does not cause
  // that.
  const QString ufAnterior = Txt("uf");
  MestreEmEdicao();
  CopiarPessoa(*lst.zrqAuxiliar);
  Campos->Mostrar();
  if (!ufAnterior.isEmpty() && ufAnterior != Txt("uf")) cbNatopChange();
  AjustarAbaImportacao();
  AjustarAbaExportacao();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(BtnAdd));
  return true;
}

// Exits look among the clients and entries among the suppliers; the empty number makes the list
// open for a choice.
void TfmdMovimentacaoNFe::btnPessoaClick() { EscolherPessoa(ModoMovimentacao == QLatin1String("S"), QString()); }

// A number typed where the name goes is taken as the person's id. After the choice the editor
// shows the name, so leaving it again does not start another search.
void TfmdMovimentacaoNFe::dbeNomeExit() {
  const QString n = NumeroDigitado(dbeNome->text());
  if (!n.isEmpty()) EscolherPessoa(ModoMovimentacao == QLatin1String("S"), n);
}

void TfmdMovimentacaoNFe::btnTransportadorClick() {
  // Both ways in use this: from the button with a name or nothing in the editor the list opens,
  // while a number goes straight to that carrier.
  const QString numero = NumeroDigitado(dbeTransportador->text());
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Transportadores"));
  lst.zrqAuxiliar->SetSQL(QStringList{
      QString::fromUtf8(kColunasTransportador),
      QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
      QStringLiteral("WHERE p.tpTransportador = 'S'"),
      QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\""
                     " OR c.cidade LIKE \"%%\" OR p.placaVeiculo LIKE \"%%\")"),
      QStringLiteral("ORDER BY p.razaoSocial")});
  if (!ExibirLista(lst, numero, QStringLiteral("ID"))) return;
  const TQuery& q = *lst.zrqAuxiliar;
  auto v = [&q](const char* c) { return q.FieldByName(QString::fromUtf8(c)).Value(); };
  auto t = [&q](const char* c) { return q.FieldByName(QString::fromUtf8(c)).AsString(); };
  MestreEmEdicao();
  Definir("IdTransportador", v("ID"));
  Definir("transportador", v("Razão Social"));
  Definir("cpfCnpjTransp", v("CPF / CNPJ"));
  Definir("rgIeTransp", v("RG / IE"));
  Definir("UfTransp", v("UF"));
  Definir("cidadeTransp", v("Cidade"));
  Definir("enderecoTransp", t("Logradouro") + QLatin1Char(' ') + t("Bairro") + QLatin1Char(' ') + t("Número"));
  Definir("placaVeicTransp", v("Placa"));
  Definir("ufVeicTrans", v("UF Veic."));
  Definir("RNTC", v("RNTC"));
  Campos->Mostrar();
  pcAbas->setCurrentWidget(tsTransportador);
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbePlaca));
}

// Ordinary text is left as typed, so a carrier without a register can be written by hand. Just a
// number starts the search.
void TfmdMovimentacaoNFe::dbeTransportadorExit() {
  if (!NumeroDigitado(dbeTransportador->text()).isEmpty()) btnTransportadorClick();
}

// Code, state and city are replaced together so that they stay consistent. The tabs are adjusted
// because the state may have become "EX" or ceased to be it.
void TfmdMovimentacaoNFe::BitBtn3Click() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Cidades"));
  lst.zrqAuxiliar->SetSQL(QStringList{
      QStringLiteral("SELECT uf AS UF, cidade AS Cidade, codCidade AS `Cod. Cidade`"), QStringLiteral("FROM cidades"),
      QStringLiteral("WHERE uf LIKE \"%%\" OR cidade LIKE \"%%\" OR codCidade LIKE \"%%\""),
      QStringLiteral("ORDER BY uf, cidade")});
  if (!ExibirLista(lst, QString(), QString())) return;
  MestreEmEdicao();
  Definir("codcidade", lst.zrqAuxiliar->FieldByName(QStringLiteral("Cod. Cidade")).Value());
  Definir("uf", lst.zrqAuxiliar->FieldByName(QStringLiteral("UF")).Value());
  Definir("cidade", lst.zrqAuxiliar->FieldByName(QStringLiteral("Cidade")).Value());
  Campos->Mostrar();
  AjustarAbaImportacao();
  AjustarAbaExportacao();
}

void TfmdMovimentacaoNFe::btnAIDFClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de AIDFs"));
  lst.zrqAuxiliar->SetSQL(QStringList{
      QStringLiteral("SELECT idAidf AS `Id. AIDF`, especie AS `Espécie`, serie AS `Série`, aidf AS AIDF"),
      QStringLiteral("FROM aidfs"),
      QStringLiteral("WHERE especie LIKE \"%%\" OR serie LIKE \"%%\" OR aidf LIKE \"%%\""),
      QStringLiteral("ORDER BY especie, serie, aidf")});
  if (!ExibirLista(lst, QString(), QString())) return;
  const TQuery& q = *lst.zrqAuxiliar;
  const QString especie = q.FieldByName(QStringLiteral("Espécie")).AsString().toUpper();
  MestreEmEdicao();
  // Each choice sets the kind of note of its species: an NF-e series chosen
  // after an NFC-e one makes the movement an NF-e again.
  if (especie == QLatin1String("NFE")) Definir("tpNota", QStringLiteral("NFe"));
  else if (especie == QLatin1String("NFCE")) Definir("tpNota", QStringLiteral("NFCe"));
  else if (especie == QLatin1String("NFVC")) Definir("tpNota", QStringLiteral("NVC"));
  else if (especie == QLatin1String("NF1")) Definir("tpNota", QStringLiteral("NF1"));
  Definir("idAidf", q.FieldByName(QStringLiteral("Id. AIDF")).Value());
  Definir("especie", q.FieldByName(QStringLiteral("Espécie")).Value());
  HabilitarSituacao();
  // An own document takes the AIDF and the series of the chosen row. For another issuer's note
  // those two editors are open and keep what was typed.
  if (cbDocProprio->currentIndex() == 0) {
    Definir("aidf", q.FieldByName(QStringLiteral("AIDF")).Value());
    Definir("serie", q.FieldByName(QStringLiteral("Série")).Value());
  }
  cbSituacao->setCurrentIndex(0);
  // q refers to this same dataset, so it is closed after the last value has been read from it.
  lst.zrqAuxiliar->Close();
  Campos->Mostrar();
}

// Fills the header of another issuer's entry from its key: CNPJ, species, series and number. It
// applies to kinds NFe and NFCe with "[N] Não" selected as own document; in the other cases
// leaving the editor does nothing.
void TfmdMovimentacaoNFe::dbeChaveNFeExit() {
  const QString tp = Txt("tpNota");
  if ((tp != QLatin1String("NFe") && tp != QLatin1String("NFCe")) || Txt("modoMov") == QLatin1String("S") ||
      cbDocProprio->currentIndex() != 1)
    return;
  // The key is read from the record below, so the text just typed must be stored there first.
  Campos->Gravar();
  TValidaChaveNFe chave(Txt("chaveNFe"), [] { return Agora().date(); });
  const TReturnBoolean r = chave.GetResultado();
  // An invalid key ends here with its message and the focus back on the editor, before a field is
  // filled from it.
  if (r.HasError || !r.Value) return Informar(r.Mensage, dbeChaveNFe);
  // In the key, model 55 is an NF-e and 65 an NFC-e. Another model leaves the species empty, the
  // AIDF search then finds nothing, and the message below ends the handler.
  const QString especie = chave.Modelo() == QLatin1String("55")   ? QStringLiteral("NFe")
                          : chave.Modelo() == QLatin1String("65") ? QStringLiteral("NFCe")
                                                                  : QString();
  QSqlQuery q = Consulta(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idAidf, especie, aidf FROM aidfs WHERE especie = ? ORDER BY idAidf"),
                       {especie});
  if (!q.next()) return Erro(QStringLiteral("AIDF ") + especie + QStringLiteral(" não cadastrada."));
  MestreEmEdicao();
  Definir("cpfCnpj", chave.Cnpj());
  Definir("especie", q.value(1).toString().toUpper());
  Definir("idAidf", q.value(0).toInt());
  Definir("aidf", q.value(2).toString().toUpper());
  Definir("serie", chave.Serie());
  Definir("numNF", chave.Numero());
  Campos->Mostrar();
  // The key gives the issuer's document but not the name, so the list of people opens at once when
  // the name is still blank.
  if (Vazio("nomePessoa") && !Vazio("cpfCnpj")) btnPessoaClick();
}

void TfmdMovimentacaoNFe::BtnLocalizarClick() {
  const TField& id = M().FieldByName(QStringLiteral("idMovimentacao"));
  // A movement that has no number yet has no stored items to search.
  if (id.IsNull()) return;
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(QStringList{
      QStringLiteral("SELECT i.idItem AS Item, i.idProduto AS `ID Produto`, p.nome AS Nome, p.ncm AS NCM, i.codCfop AS CFOP,"
                     " i.qtde AS `Qtde.`, i.valUn AS `Val. Un`, i.valDesconto AS `V. Desconto`, i.subTotal AS SubTotal,"
                     " i.valFrete AS `V. Frete`, i.valSeguro AS `V. Seguro`, i.valOutrasDespesas AS `V. Outros`,"
                     " i.cstICMS AS `CST ICMS`, i.cstPIS AS `CST PIS`, i.cstCOFINS AS `CST COFINS`, i.pIPI AS `P. IPI`,"
                     " i.cancelado AS Cancelado"),
      QStringLiteral("FROM itens AS i LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto)"),
      QStringLiteral("WHERE i.idMovimentacao = ") + QString::number(id.AsLargeInt()),
      QStringLiteral("  AND (i.idItem LIKE \"%%\" OR i.idProduto LIKE \"%%\" OR p.nome LIKE \"%%\" OR p.ncm LIKE \"%%\""
                     " OR i.codCfop LIKE \"%%\")"),
      QStringLiteral("ORDER BY i.idItem")});
  if (!ExibirLista(lst, QString(), QString())) return;
  // The list works as a finder: the number of the chosen item moves the form's own dataset and
  // grid to that line, and the movement itself is not changed.
  TelasMovimento::IrPara(ZQDetalhe, DBGridEx, QStringLiteral("idItem"), lst.zrqAuxiliar->FieldByName(QStringLiteral("Item")).Value());
  DBGridEx->setFocus();
}
