/*
 * Prints two reports on processes: one lists them by owner with their items, the other counts them
 * per owner and status. Each constructor builds the filter panel and then the report bands;
 * BtnPrintClick later turns the panel into query arguments and gives ImprimirRelatorio a function
 * that fetches the rows. In the first report the counters are shared by the bands of a group: the
 * group header clears them, each process adds to them and the group footer prints them. The chosen
 * owner and creator are kept as ids beside the names shown, with 0 for no choice.
 */
#include "reports/forms/UrptProcessos.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// Stands in the client code box for "no client chosen". The constructor and btnLimparClick write
// it and BtnPrintClick compares against it, so all of them must use this constant.
const QString kSemCliente = QStringLiteral("*******");

// The operators' list of the owner and creator lookups.
bool EscolherOperadorProcesso(QWidget* pai, QSqlDatabase c, const QString& caption, const QString& setor,
                              QVariantMap& l) {
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = caption;
  // The joins give one row per operator and sector, so someone in two sectors is listed twice, and
  // someone in none appears once with a null sector. The callers read the chosen row by these
  // aliases ("ID", "Funcionário", "Cód. Setor"), so renaming one here would leave them with empty
  // values.
  q.SQL << QStringLiteral("SELECT ao.idOperador AS \"ID\", ao.nomeExibicao AS \"Funcionário\", ao.login AS \"Usuário\",")
        << QStringLiteral("  spo.idSetor AS \"Cód. Setor\", s.nome AS \"Setor\"")
        << QStringLiteral("FROM acesso_operadores ao LEFT JOIN setores_por_operador spo ON spo.idOperador = ao.idOperador")
        << QStringLiteral("  LEFT JOIN setores s ON s.idSetor = spo.idSetor")
        << QStringLiteral("WHERE ao.tipo = \"U\" AND ao.status = 0 AND (:setorTodos = 0 OR spo.idSetor = :setor)")
        << QStringLiteral("  AND (ao.idOperador LIKE \"%%\" OR ao.nomeExibicao LIKE \"%%\" OR ao.login LIKE \"%%\"")
        << QStringLiteral("  OR s.nome LIKE \"%%\")")
        << QStringLiteral("ORDER BY ao.idOperador");
  // An empty sector converts to 0, which makes :setorTodos = 0 true and lists everyone. With
  // sector 3 both parameters are 3, so the first test fails and just the operators of sector 3
  // remain.
  const qint64 codigo = setor.toLongLong();
  q.Parametros.insert(QStringLiteral("setorTodos"), codigo);
  q.Parametros.insert(QStringLiteral("setor"), codigo);
  return ProdutosComum::Escolher(pai, c, q, l);
}

// Selects the entry whose bracketed code equals the sector. The search starts at 1 because entry 0
// counts as no sector chosen, and the selection stays as it was when nothing matches.
void PosicionarSetor(QComboBox* combo, const QString& setor) {
  for (int i = 1; i < combo->count(); ++i)
    if (CodigoEntreColchetes(combo->itemText(i)) == setor) {
      combo->setCurrentIndex(i);
      return;
    }
}
}  // namespace

// ---------------------------------------------------------------- processes

TrptProcessos::TrptProcessos(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Relatório de Processos"));
  edtCodigoPessoa = AdicionarPesquisa(QStringLiteral("Cód."), QStringLiteral("edtCodigoPessoa"), QStringLiteral("BitBtn1"),
                                      BitBtn1);
  edtPessoa = new QLineEdit(QStringLiteral("Todos"));
  edtPessoa->setObjectName(QStringLiteral("edtPessoa"));
  edtPessoa->setReadOnly(true);
  AdicionarFiltro(QStringLiteral("Cliente"), edtPessoa);
  // Without focus these boxes cannot be typed in, so code and name change together, through the
  // search or the clear button.
  for (QLineEdit* e : {edtCodigoPessoa, edtPessoa}) e->setFocusPolicy(Qt::NoFocus);
  edtCodigoPessoa->setText(kSemCliente);
  cbSetor = new QComboBox;
  cbSetor->setObjectName(QStringLiteral("cbSetor"));
  cbSetor->addItems(fRelatorios.ListaSetores());
  AdicionarFiltro(QStringLiteral("Setor"), cbSetor);
  edtResponsavel = AdicionarPesquisa(QStringLiteral("Proprietário"), QStringLiteral("edtResponsavel"),
                                     QStringLiteral("BitBtn2"), BitBtn2);
  cbStatus = new QComboBox;
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  // BtnPrintClick casts the selected index straight to TStatusProcessoRelatorio, so the order of
  // these entries must follow the values of that enumeration.
  cbStatus->addItems({QStringLiteral("-Todos"), QStringLiteral("Pendentes"), QStringLiteral("Em aberto"),
                      QStringLiteral("Conferido"), QStringLiteral("Encerrado")});
  AdicionarFiltro(QStringLiteral("Status"), cbStatus);
  edtCriador = AdicionarPesquisa(QStringLiteral("Criador"), QStringLiteral("edtCriador"), QStringLiteral("BitBtn3"),
                                 BitBtn3);
  // The period starts as the whole current month; btnLimparClick restores the same dates.
  AdicionarFiltro(QStringLiteral("Período:"),
                  LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  cbPular = new QCheckBox(QStringLiteral("Pular Página a Cada Proprietário."));
  cbPular->setObjectName(QStringLiteral("cbPular"));
  AdicionarFiltro(QString(), cbPular);
  cbItensProcessos = new QCheckBox(QStringLiteral("Imprimir somente Itens em Aberto."));
  cbItensProcessos->setObjectName(QStringLiteral("cbItensProcessos"));
  AdicionarFiltro(QString(), cbItensProcessos);
  btnLimpar = new QPushButton(QStringLiteral("Limpar"));
  btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
  AdicionarFiltro(QString(), btnLimpar);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn3Click(); }); });
  // The two signals differ on purpose. activated comes only from a choice by the user, so moving
  // the sector combo in code does not reset the owner. currentIndexChanged also follows changes
  // made in code, so clearing the panel enables the dates again.
  connect(cbSetor, &QComboBox::activated, this, [this] { cbSetorChange(); });
  connect(cbStatus, &QComboBox::currentIndexChanged, this, [this] { cbStatusChange(); });
  connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });

  SetTitulo(QStringLiteral("Relatório de Processos"));
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("Proprietario"), 6, 12);
  grupo.Nome = QStringLiteral("qrProprietario");
  grupo.LinhaAcima = grupo.LinhaAbaixo = true;
  grupo.Texto(QString(), QRectF(0, 0, 26, 6), QStringLiteral("Proprietário:"), true);
  grupo.Campo(QStringLiteral("Proprietario"), QRectF(27, 0, 120, 6));
  // Runs before the owner's processes are printed, so each group counts from zero; without it the
  // totals would pile up from one owner to the next.
  grupo.AntesDeImprimir = [this](TBanda&) {
    fProcessosAbertos = fProcessosFechados = fItensAbertos = fItensFechados = 0;
  };
  grupo.Filho(2);

  TBanda& det = QuickRep.Detalhe();
  det.Altura = 10;
  det.LinhaAcima = true;
  struct Rotulo {
    const char* texto;
    double x, w;
    const char* campo;
    double xc, wc;
    double y;
  };
  // Each entry holds a label, its x and width, the data column, the x and width of the value, and
  // the y of the row (0 or 5). A null column marks the value that is calculated at print time
  // instead of read.
  const Rotulo rotulos[] = {{"Número:", 0, 16, "Codigo", 17, 28, 0},
                            {"Cliente:", 47, 15, "NomeCliente", 63, 65, 0},
                            {"Dt. Abertura:", 130, 24, "dtHrAbertura", 155, 35, 0},
                            {"Situação:", 0, 17, "StatusAtual", 18, 27, 5},
                            {"Dias:", 47, 10, nullptr, 58, 20, 5},
                            {"Fim do Prazo:", 79, 25, "FimDoPrazo", 105, 20, 5},
                            {"Dt. Encerramento:", 126, 33, "dtHrEncerramento", 160, 30, 5}};
  for (const Rotulo& r : rotulos) {
    det.Texto(QString(), QRectF(r.x, r.y, r.w, 5), QString::fromUtf8(r.texto), true).Fonte.setPointSize(9);
    // The calculated value gets a name in place of a column, so that the callback below can find
    // it.
    TElemento& valor = r.campo ? det.Campo(QString::fromLatin1(r.campo), QRectF(r.xc, r.y, r.wc, 5))
                               : det.Texto(QStringLiteral("qrlDias"), QRectF(r.xc, r.y, r.wc, 5), QString());
    valor.Fonte.setPointSize(9);
  }
  // Besides filling in the days, this feeds the group's totals, so it has to run once for each
  // printed process.
  det.AntesDeImprimir = [this](TBanda& b) {
    const int linha = QuickRep.LinhaAtual();
    const TDadosRelatorio& d = QuickRep.Dados;
    b.Elemento(QStringLiteral("qrlDias"))->Texto =
        DiasDoProcesso(d.Valor(linha, QStringLiteral("dtHrAbertura")).toDateTime(), DataDeHoje());
    // Just the exact text "Encerrado" counts as closed; a process in any other status adds to the
    // open ones.
    if (d.Valor(linha, QStringLiteral("StatusAtual")).toString() == u"Encerrado")
      ++fProcessosFechados;
    else
      ++fProcessosAbertos;
    fItensAbertos += d.Valor(linha, QStringLiteral("Aberto")).toInt();
    fItensFechados += d.Valor(linha, QStringLiteral("Fechado")).toInt();
    // Overwritten by each process, so the group footer finds the value from the last one printed.
    fQtdeGrupo = d.Valor(linha, QStringLiteral("Qtde")).toString();
  };

  // The items are tied to their process by idProcesso on both sides. ImprimirSeVazio is set
  // because a process may have no item rows, for instance when just the open ones are asked for
  // and all are closed, and its counts are still wanted.
  ProcessosItens = &det.AdicionarSubDetalhe(4.5, QStringLiteral("idProcesso"), QStringLiteral("idProcesso"));
  ProcessosItens->Nome = QStringLiteral("ProcessosItens");
  ProcessosItens->ImprimirSeVazio = true;
  TBanda& cab = ProcessosItens->Cabecalho;
  cab.Nome = QStringLiteral("childItens");
  cab.Altura = 5;
  // The deadline column names its title (qrlPraso) and its field (qrdbPraso) because the lines
  // after this look both up to centre them. The title is found in the header band and the field in
  // the sub-detail.
  URelatorioBase::AdicionarColunas(
      cab, *ProcessosItens,
      {{QString(), QStringLiteral("Item"), QStringLiteral("idItem"), 5, 10},
       {QString(), QStringLiteral("Descrição"), QStringLiteral("descricao"), 16, 100},
       {QStringLiteral("qrlPraso"), QStringLiteral("Prazo"), QStringLiteral("praso"), 117, 14, {}, QStringLiteral("qrdbPraso")},
       {QString(), QStringLiteral("Situação"), QStringLiteral("Status"), 132, 20},
       {QString(), QStringLiteral("Dt. Fechamento"), QStringLiteral("conclusao"), 153, 37}});
  cab.Elemento(QStringLiteral("qrlPraso"))->Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  ProcessosItens->Elemento(QStringLiteral("qrdbPraso"))->Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  TBanda& rodapeItens = ProcessosItens->Rodape;
  rodapeItens.Nome = QStringLiteral("FooterItens");
  rodapeItens.Altura = 8;  // the counts and the spacer
  const std::pair<const char*, const char*> contagens[] = {
      {"Itens em aberto:", "qrlItensAberto"}, {"Itens fechados:", "qrlItensFechado"}, {"Itens total:", "qrlItensTotal"}};
  for (int i = 0; i < 3; ++i) {
    // The three pairs are 60 apart: labels at 5, 65 and 125, values at 38, 98 and 158.
    rodapeItens.Texto(QString(), QRectF(5 + i * 60.0, 0, 32, 5), QString::fromUtf8(contagens[i].first), true);
    rodapeItens.Texto(QString::fromLatin1(contagens[i].second), QRectF(38 + i * 60.0, 0, 15, 5), QString());
  }
  rodapeItens.AntesDeImprimir = [this](TBanda& b) {
    // Every item of the process, whatever the items printed.
    const int linha = QuickRep.LinhaAtual();
    // The counts come from columns of the process row and not from the item rows, so 3 open and 2
    // closed show a total of 5 even if just the open ones are listed.
    const int abertos = QuickRep.Dados.Valor(linha, QStringLiteral("Aberto")).toInt();
    const int fechados = QuickRep.Dados.Valor(linha, QStringLiteral("Fechado")).toInt();
    b.Elemento(QStringLiteral("qrlItensAberto"))->Texto = QString::number(abertos);
    b.Elemento(QStringLiteral("qrlItensFechado"))->Texto = QString::number(fechados);
    b.Elemento(QStringLiteral("qrlItensTotal"))->Texto = QString::number(abertos + fechados);
  };

  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.Nome = QStringLiteral("FooterProcessos");
  rodape.LinhaAcima = rodape.LinhaAbaixo = true;
  const std::pair<const char*, const char*> totais[] = {
      {"Processos em aberto:", "qrlProcessosAberto"}, {"Processos fechados:", "qrlProcessosFechado"},
      {"Processos total:", "qrlProcessosTotal"},      {"Itens em aberto:", "qrlIAbertoGeral"},
      {"Itens fechados:", "qrlIFechadoGeral"},        {"Itens total:", "qrlTotalItensGeral"}};
  for (int i = 0; i < 6; ++i) {
    // Six totals in three columns and two rows: index 4 gives column 1 and row 1, so x = 65 and y
    // = 5.5. Processes take the first row and items the second.
    const double x = (i % 3) * 65.0, y = (i / 3) * 5.0 + 0.5;
    rodape.Texto(QString(), QRectF(x, y, 38, 5), QString::fromUtf8(totais[i].first), true);
    rodape.Texto(QString::fromLatin1(totais[i].second), QRectF(x + 39, y, 20, 5), QString());
  }
  rodape.AntesDeImprimir = [this](TBanda& b) {
    // The number of processes is the text taken from the query's Qtde column, while the other five
    // come from the counters. The names here must match those given to the elements above.
    const std::pair<const char*, QString> valores[] = {
        {"qrlProcessosAberto", QString::number(fProcessosAbertos)},
        {"qrlProcessosFechado", QString::number(fProcessosFechados)},
        {"qrlProcessosTotal", fQtdeGrupo},
        {"qrlIAbertoGeral", QString::number(fItensAbertos)},
        {"qrlIFechadoGeral", QString::number(fItensFechados)},
        {"qrlTotalItensGeral", QString::number(fItensAbertos + fItensFechados)}};
    for (const auto& [nome, texto] : valores) b.Elemento(QString::fromLatin1(nome))->Texto = texto;
  };
  rodape.Filho(4);
  // Comes last, when the panel and the bands it may work on are complete.
  FormCreate();
}

void TrptProcessos::BitBtn1Click() {
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = QStringLiteral("Busca de Clientes");
  q.SQL << QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS \"Razão Social\", p.nomeFantasia AS \"Nome Fantasia\",")
        << QStringLiteral("  p.cpfCnpj AS \"CPF\\CNPJ\", c.UF, c.Cidade, p.Bairro, p.Logradouro, p.Numero AS \"Número\",")
        << QStringLiteral("  p.Complemento, p.tel AS Tel, p.cel AS Cel")
        << QStringLiteral("FROM pessoas p LEFT JOIN cidades c ON c.codCidade = p.codCidade")
        << QStringLiteral("WHERE p.tpCliente = \"S\" AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\"")
        << QStringLiteral("  OR p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\" OR c.Cidade LIKE \"%%\"")
        << QStringLiteral("  OR p.Bairro LIKE \"%%\" OR p.Logradouro LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel LIKE \"%%\")")
        << QStringLiteral("ORDER BY p.idPessoa");
  QVariantMap l;
  // Leaving the search without a choice keeps the client that was there before. The keys read
  // below are the column aliases of the query.
  if (!ProdutosComum::Escolher(this, fConexao, q, l)) return;
  edtPessoa->setText(l.value(QStringLiteral("Razão Social")).toString());
  edtCodigoPessoa->setText(l.value(QStringLiteral("ID")).toString());
}

// The owner's sector is adopted only while none is chosen: with the combo on entry 0 and an owner
// of sector 4, the combo moves to sector 4, but a sector already chosen stays. An owner without a
// sector leaves the combo alone.
void TrptProcessos::EscolherProprietario(qint64 id, const QString& nome, const QString& setor) {
  IdProprietario = id;
  edtResponsavel->setText(nome);
  if (cbSetor->currentIndex() <= 0 && !setor.isEmpty()) {
    // While the combo is moved it sends no signal, so no handler tied to it can clear the owner
    // just stored.
    const QSignalBlocker b(cbSetor);
    PosicionarSetor(cbSetor, setor);
  }
}

void TrptProcessos::EscolherCriador(qint64 id, const QString& nome) {
  // The id is what the query filters by; the box holds just the name, from which the id could not
  // be recovered.
  IdCriador = id;
  edtCriador->setText(nome);
}

void TrptProcessos::BitBtn2Click() {
  // A chosen sector narrows the list to its operators; on entry 0 the text is empty and all
  // sectors are listed.
  const QString setor = cbSetor->currentIndex() > 0 ? CodigoEntreColchetes(cbSetor->currentText()) : QString();
  QVariantMap l;
  if (!EscolherOperadorProcesso(this, fConexao, QStringLiteral("Lista auxiliar de Responsáveis"), setor, l)) return;
  EscolherProprietario(l.value(QStringLiteral("ID")).toLongLong(), l.value(QStringLiteral("Funcionário")).toString(),
                       l.value(QStringLiteral("Cód. Setor")).toString());
}

void TrptProcessos::BitBtn3Click() {
  QVariantMap l;
  // Creators are listed from all sectors, whatever cbSetor shows, and choosing one does not move
  // that combo.
  if (!EscolherOperadorProcesso(this, fConexao, QStringLiteral("Lista auxiliar de Criadores"), QString(), l)) return;
  EscolherCriador(l.value(QStringLiteral("ID")).toLongLong(), l.value(QStringLiteral("Funcionário")).toString());
}

// The owner may not belong to the newly chosen sector, so the choice goes back to all. The id and
// the text must be reset together, or the panel would show one owner and filter by another.
void TrptProcessos::cbSetorChange() {
  IdProprietario = 0;
  edtResponsavel->setText(QStringLiteral("Todos"));
}

// The period cannot be edited while pending processes are selected. Disabling keeps the dates, so
// they are still there when another status is picked.
void TrptProcessos::cbStatusChange() {
  const bool pendentes = cbStatus->currentIndex() == int(TStatusProcessoRelatorio::spPendentes);
  dtpInicio->setEnabled(!pendentes);
  dtpFim->setEnabled(!pendentes);
}

void TrptProcessos::btnLimparClick() {
  edtCodigoPessoa->setText(kSemCliente);
  edtPessoa->setText(QStringLiteral("Todos"));
  // Setting the index in code does not emit activated, so cbSetorChange does not run and the owner
  // is reset explicitly below.
  cbSetor->setCurrentIndex(0);
  IdProprietario = IdCriador = 0;
  edtResponsavel->setText(QStringLiteral("Todos"));
  edtCriador->setText(QStringLiteral("Todos"));
  // If this changes the index, cbStatusChange runs and enables the dates again; if it was already
  // 0, they were enabled.
  cbStatus->setCurrentIndex(0);
  dtpInicio->setDate(InicioDoMes().date());
  dtpFim->setDate(FimDoMes().date());
  cbPular->setChecked(false);
  cbItensProcessos->setChecked(false);
}

void TrptProcessos::BtnPrintClick() {
  TFiltroProcessos f;
  // With the placeholder in the box, IdCliente keeps its default value and the asterisks never
  // reach the query.
  if (edtCodigoPessoa->text() != kSemCliente) f.IdCliente = edtCodigoPessoa->text();
  f.Setor = cbSetor->currentIndex() > 0 ? CodigoEntreColchetes(cbSetor->currentText()) : QString();
  f.IdProprietario = IdProprietario;
  f.IdCriador = IdCriador;
  // A combo with no selection reports -1; the max turns that into 0, the first entry, before the
  // cast.
  f.Status = TStatusProcessoRelatorio(std::max(0, cbStatus->currentIndex()));
  f.Inicio = dtpInicio->date();
  f.Fim = dtpFim->date();
  // Today's date is taken once and travels in the filter, so the items and the processes are
  // selected against the same day.
  f.Hoje = DataDeHoje();
  f.SomenteItensAbertos = cbItensProcessos->isChecked();
  // Set on each print, before the layout, so that unticking the box also takes effect on the same
  // form.
  QuickRep.CabecalhoGrupo(0).NovaPaginaAntes = cbPular->isChecked();
  SetFiltro(QStringLiteral("Periodo de:") + f.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
            f.Fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(":"));
  // The filter is captured by value, so both queries see the panel as it was at the click. The
  // items are stored first, since the returned processes are the main rows and their items must be
  // in place when the layout starts.
  ImprimirRelatorio([this, f] {
    ProcessosItens->Dados = fRelatorios.ItensProcessos(f);
    return fRelatorios.Processos(f);
  });
}

// ---------------------------------------------------------------- per owner

TrptProcessosPorProprietario::TrptProcessosPorProprietario(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Processos por proprietário"));
  cbSetor = new QComboBox;
  cbSetor->setObjectName(QStringLiteral("cbSetor"));
  // As in the other report, entry 0 stands for no particular sector; BtnPrintClick sends an empty
  // text for it.
  cbSetor->addItems(fRelatorios.ListaSetores());
  AdicionarFiltro(QStringLiteral("Setor"), cbSetor);
  AdicionarFiltro(QStringLiteral("Período de: "),
                  LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));

  SetTitulo(QStringLiteral("Processos por proprietário"));
  // The line for the chosen filters is not shown in this report, and its BtnPrintClick sets none.
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  const QString inteiro = QStringLiteral("0");
  // A single list gives the titles and the detail fields their positions, so the two cannot drift
  // apart. The four counts are 24 wide and 25 apart, starting at 91, and use the whole-number
  // mask.
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QString(), QStringLiteral("Nome"), QStringLiteral("nomeExibicao"), 0, 90},
                                    {QString(), QStringLiteral("Pendente"), QStringLiteral("pendente"), 91, 24, inteiro},
                                    {QString(), QStringLiteral("Em Aberto"), QStringLiteral("EmAberto"), 116, 24, inteiro},
                                    {QString(), QStringLiteral("Conferido"), QStringLiteral("conferido"), 141, 24, inteiro},
                                    {QString(), QStringLiteral("Encerrado"), QStringLiteral("encerrado"), 166, 24, inteiro}});
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(0, 0, 30, 6), QStringLiteral("Totais"), true);
  const std::pair<const char*, const char*> totais[] = {
      {"pendente", "qrlPendente"}, {"EmAberto", "qrlEmAberto"}, {"conferido", "qrlConferido"}, {"encerrado", "qrlEncerrado"}};
  // The positions repeat those of the columns above, 91 + 25 x i: 91, 116, 141 and 166. If a
  // column moves, its total must move with it, and the order of the pairs must stay that of the
  // columns.
  for (int i = 0; i < 4; ++i) {
    TElemento& e = s.Soma(QString::fromLatin1(totais[i].first), QRectF(91 + i * 25.0, 0, 24, 6), inteiro);
    e.Nome = QString::fromLatin1(totais[i].second);
    e.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    e.Fonte.setBold(true);
  }
  FormCreate();
}

void TrptProcessosPorProprietario::BtnPrintClick() {
  // Sector and dates are read from the panel before printing starts and captured by value, so the
  // fetch uses the choices made at the click.
  const QString setor = cbSetor->currentIndex() > 0 ? CodigoEntreColchetes(cbSetor->currentText()) : QString();
  const QDate inicio = dtpInicio->date(), fim = dtpFim->date();
  ImprimirRelatorio([this, setor, inicio, fim] { return fRelatorios.ProcessosPorProprietario(setor, inicio, fim); });
}
