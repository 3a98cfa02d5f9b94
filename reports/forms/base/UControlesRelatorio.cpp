/*
 * Supplies the parts that report filter windows share: a radio group, a check list, period
 * editors, row striping and the lookup dialogs. Choices travel as text of the form "[code]
 * description": ItemEscolhido writes it from a looked-up row, and Codigo, CodigosMarcados and
 * CodigoDoTexto read the code back out. The Escolher functions differ mainly in their SQL and end
 * in ProdutosComum::Escolher, which fills the caller's map. The column aliases in that SQL are the
 * map's keys, so renaming one breaks the callers that read it, without a compile error.
 */
#include "reports/forms/base/UControlesRelatorio.h"

#include "core/UString.h"
#include "registers/forms/UProdutosComum.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>

// Lays the options out in one row and uses each option's index as its button id, which is what
// lets ItemIndex and SetItemIndex work with plain list positions. Clicado is raised by clicks,
// including one on the option already selected, but not by SetItemIndex, because setChecked does
// not count as a click.
TRadioGrupo::TRadioGrupo(const QString& titulo, const QStringList& itens, int indice, QWidget* pai)
    : QGroupBox(titulo, pai), fGrupo(new QButtonGroup(this)), fItens(itens) {
  auto* l = new QGridLayout(this);
  for (int i = 0; i < itens.size(); ++i) {
    auto* b = new QRadioButton(itens[i], this);
    fGrupo->addButton(b, i);
    l->addWidget(b, 0, i);
  }
  SetItemIndex(indice);
  connect(fGrupo, &QButtonGroup::idClicked, this, [this](int) { emit Clicado(); });
}

// Gives -1 when no option is selected, for instance after construction with an index outside the
// list.
int TRadioGrupo::ItemIndex() const { return fGrupo->checkedId(); }
// An index without a button is ignored and the present selection stays, so passing -1 does not
// clear the group.
void TRadioGrupo::SetItemIndex(int i) {
  if (auto* b = fGrupo->button(i)) b->setChecked(true);
}
// The test for -1 keeps fItens from being indexed out of range; no selection gives an empty text.
QString TRadioGrupo::Texto() const { return ItemIndex() >= 0 ? fItens[ItemIndex()] : QString(); }
QString TRadioGrupo::Codigo() const { return CodigoEntreColchetes(Texto()); }

TCheckLista::TCheckLista(QWidget* pai) : QListWidget(pai) {}

// Replaces the whole list, so earlier ticks are lost even for texts that appear again.
void TCheckLista::SetItens(const QStringList& itens) {
  clear();
  for (const QString& t : itens) {
    // Passing the list as parent both appends the item and hands over its ownership.
    auto* it = new QListWidgetItem(t, this);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // Needed even though the box starts empty: Qt draws no check box for an item that has no check
    // state set.
    it->setCheckState(Qt::Unchecked);
  }
}
// A position outside the list is ignored, since item() returns null for it.
void TCheckLista::SetMarcado(int i, bool marcado) {
  if (QListWidgetItem* it = item(i)) it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}
// A position outside the list counts as not ticked.
bool TCheckLista::Marcado(int i) const {
  const QListWidgetItem* it = item(i);
  return it && it->checkState() == Qt::Checked;
}
int TCheckLista::Marcados() const {
  int n = 0;
  for (int i = 0; i < count(); ++i) n += Marcado(i) ? 1 : 0;
  return n;
}
// Returns the codes in list order, not in the order of ticking. With nothing ticked the result is
// empty, and the caller has to decide whether that means no filter or no rows.
QStringList TCheckLista::CodigosMarcados() const {
  QStringList r;
  for (int i = 0; i < count(); ++i)
    if (Marcado(i)) r << CodigoEntreColchetes(item(i)->text());
  return r;
}

// Stripes a band by swapping its colour each time the callback runs: starting from false, the rows
// come out white, grey, white. The callback keeps a reference to the flag, so the flag must live
// as long as the band can still be printed; a form member fits, a local variable would not. It
// also takes the place of any AntesDeImprimir set on the band earlier.
void Zebrar(TBanda& banda, bool& flag) {
  banda.AntesDeImprimir = [&flag](TBanda& b) {
    // The colour is set in both cases because the same band object serves row after row; without
    // the white branch it would stay grey after the first grey row.
    b.Cor = flag ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    flag = !flag;
  };
}

QString CodigoDoTexto(const QString& texto) { return texto == u"Todos" ? QString() : CodigoEntreColchetes(texto); }

namespace {
// The names a refused date of the period is told by.
void NomearPeriodo(QDateEdit* inicio, QDateEdit* fim) {
  inicio->setProperty("NomeCampo", QStringLiteral("Início do período"));
  fim->setProperty("NomeCampo", QStringLiteral("Fim do período"));
}
}  // namespace

// Builds a period row with dates only; CriarPeriodo is the variant with times. The returned widget
// has no parent, so the caller must place it in a layout or give it one. The two editors handed
// back through the references belong to it and are destroyed with it.
QWidget* LinhaPeriodo(const QDate& inicio, const QDate& fim, QDateEdit*& dtpInicio, QDateEdit*& dtpFim) {
  auto* periodo = new QWidget;
  auto* l = new QHBoxLayout(periodo);
  l->setContentsMargins(0, 0, 0, 0);
  dtpInicio = new QDateEdit(inicio, periodo);
  dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
  dtpFim = new QDateEdit(fim, periodo);
  dtpFim->setObjectName(QStringLiteral("dtpFim"));
  l->addWidget(new QLabel(QStringLiteral("De "), periodo));
  l->addWidget(dtpInicio);
  l->addWidget(new QLabel(QStringLiteral(" a "), periodo));
  l->addWidget(dtpFim);
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
  }
  NomearPeriodo(dtpInicio, dtpFim);
  return periodo;
}

// startOfDay gives the first valid moment of the day, which matters in time zones where a clock
// change skips midnight.
QDateTime InicioDoMes() {
  const QDate h = QDate::currentDate();
  return QDate(h.year(), h.month(), 1).startOfDay();
}
// The last second of the current month, so that a range ending here takes in its last day.
// daysInMonth handles the month lengths: in February 2024 it gives the 29th.
QDateTime FimDoMes() {
  const QDate h = QDate::currentDate();
  return QDateTime(QDate(h.year(), h.month(), h.daysInMonth()), QTime(23, 59, 59));
}
// Joins the two editors into one local date and time, to the second when the time comes from
// CriarPeriodo's fields.
QDateTime Momento(const QDateEdit* data, const QTimeEdit* hora) { return QDateTime(data->date(), hora->time()); }

// Leaves the time out at exactly midnight, at either end of a period: 01/03/2025 00:00:00 prints
// as "01/03/2025", while the end of the month prints as "31/03/2025 23:59:59".
QString MomentoFiltro(const QDateTime& m) {
  return m.time() == QTime(0, 0) ? m.date().toString(QStringLiteral("dd/MM/yyyy"))
                                 : m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Writes the "[7] VENDEDOR" form that the code-reading functions expect. Both keys must be column
// aliases of the lookup that filled the map; an unknown key adds empty text and raises no error,
// giving "[] " in the worst case.
QString ItemEscolhido(const QVariantMap& l, const QString& id, const QString& descricao) {
  return QStringLiteral("[") + l.value(id).toString() + QStringLiteral("] ") + l.value(descricao).toString();
}

// Starts out covering the whole current month, from 00:00:00 on the first day to 23:59:59 on the
// last. The struct is returned by value but holds plain pointers, so its copies refer to the same
// editors. Those belong to Painel, which in turn belongs to pai, and no copy may be used after the
// panel is gone.
TPeriodoEdits CriarPeriodo(QWidget* pai) {
  TPeriodoEdits p;
  p.Painel = new QWidget(pai);
  auto* l = new QHBoxLayout(p.Painel);
  l->setContentsMargins(0, 0, 0, 0);
  p.dpInicio = new QDateEdit(InicioDoMes().date(), p.Painel);
  p.tpInicio = new QTimeEdit(QTime(0, 0, 0), p.Painel);
  p.dpFim = new QDateEdit(FimDoMes().date(), p.Painel);
  p.tpFim = new QTimeEdit(QTime(23, 59, 59), p.Painel);
  for (QDateEdit* d : {p.dpInicio, p.dpFim}) {
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
  }
  // Seconds are shown because the default end time has them; a user can also move the start by a
  // single second to leave out rows stamped at midnight.
  for (QTimeEdit* t : {p.tpInicio, p.tpFim}) t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  NomearPeriodo(p.dpInicio, p.dpFim);
  p.dpInicio->setObjectName(QStringLiteral("dpInicio"));
  p.tpInicio->setObjectName(QStringLiteral("tpInicio"));
  p.dpFim->setObjectName(QStringLiteral("dpFim"));
  p.tpFim->setObjectName(QStringLiteral("tpFim"));
  l->addWidget(p.dpInicio);
  l->addWidget(p.tpInicio);
  l->addWidget(new QLabel(QStringLiteral(" a "), p.Painel));
  l->addWidget(p.dpFim);
  l->addWidget(p.tpFim);
  return p;
}

namespace {
// Common path of the fixed lookups. Each element of sql becomes one line of the query, and
// neighbouring literals without a comma between them join into a single line, so they need their
// own spaces. The texts go through fromUtf8 because captions and aliases contain accents. Backtick
// names and double-quoted string values need a database that accepts both, as MySQL does in its
// default mode. The result tells whether a row was chosen, and callers read l only when it is
// true.
bool Lista(QWidget* pai, QSqlDatabase c, const char* caption, std::initializer_list<const char*> sql, QVariantMap& l) {
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = QString::fromUtf8(caption);
  for (const char* s : sql) q.SQL << QString::fromUtf8(s);
  return ProdutosComum::Escolher(pai, c, q, l);
}
}  // namespace

// The left joins keep products that have no group or no stock row; their columns are then null.
// The parentheses around the LIKE chain are essential, since AND binds tighter than OR and the
// status test would otherwise cover just the first comparison. As written, LIKE "%%" matches any
// value except null, so the product id alone lets each active product through.
bool EscolherProduto(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Produtos",
               {"SELECT p.idProduto AS \"Id. Produto\", g.tipo, p.codBarras AS \"Cod. Barras\", p.nome AS \"Nome\",",
                "  p.referencia AS \"Referência\", p.un AS \"Unid.\", p.valVenda AS \"Val. Venda\",",
                "  pe.estoque AS \"Estoque\", g.descricao AS \"grupo\", p.cstICMS, p.valAquisicao AS \"vAquisicao\",",
                "  p.pICMS, p.custo AS \"Custo\", g.Tipo",
                "FROM produtos p LEFT JOIN grupo_produtos g ON g.idgrupoProduto = p.idgrupoProduto",
                "  LEFT JOIN produtos_estoque pe ON pe.idProduto = p.idProduto",
                "WHERE p.status = \"A\" AND (p.idProduto LIKE \"%%\" OR g.tipo LIKE \"%%\" OR p.codBarras LIKE \"%%\"",
                "  OR p.nome LIKE \"%%\" OR p.un LIKE \"%%\" OR p.valVenda LIKE \"%%\" OR pe.estoque LIKE \"%%\"",
                "  OR p.referencia LIKE \"%%\" OR g.descricao LIKE \"%%\" OR p.custo LIKE \"%%\")",
                "ORDER BY p.idProduto"},
               l);
}

// There is no fixed condition here, so the LIKE chain needs no parentheses; adding a condition
// would call for them. Groups are sorted by Tipo first and by description within it.
bool EscolherGrupoProdutos(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Grupos de Produtos",
               {"SELECT idGrupoProduto AS \"Id. Grupo Prod.\", Tipo, descricao AS \"Descrição\"",
                "FROM grupo_produtos",
                "WHERE idGrupoProduto LIKE \"%%\" OR Tipo LIKE \"%%\" OR descricao LIKE \"%%\"",
                "ORDER BY Tipo, descricao"},
               l);
}

// Callers read the row under "Id. Marca" and "Descrição".
bool EscolherMarca(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Marcas",
               {"SELECT idMarca AS \"Id. Marca\", descricao AS \"Descrição\"", "FROM marcas",
                "WHERE idMarca LIKE \"%%\" OR descricao LIKE \"%%\"", "ORDER BY descricao"},
               l);
}

// Offers only stock places with status "A", under the keys "ID" and "Descrição".
bool EscolherLocal(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Locais de Estoque",
               {"SELECT idEstoque AS \"ID\", descricao AS \"Descrição\"", "FROM estoque",
                "WHERE status = \"A\" AND (idEstoque LIKE \"%%\" OR descricao LIKE \"%%\")", "ORDER BY descricao"},
               l);
}

// The short supplier list, with the keys "ID" and "Fornecedor". It sets no order, so the rows come
// as the database returns them.
bool EscolherFornecedor(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Fornecedore",
               {"SELECT idPessoa AS \"ID\", razaoSocial AS \"Fornecedor\"", "FROM pessoas",
                "WHERE tpFornecedor = \"S\" AND (idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\")"},
               l);
}

// The full supplier list, with address and contact columns. It cannot simply replace
// EscolherFornecedor: the same two values are found here under "Id. Fornecedor" and "Razão
// Social". The left join keeps suppliers whose city code has no match in cidades.
bool EscolherFornecedorCompras(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Fornecedores",
               {"SELECT c.idPessoa AS `Id. Fornecedor`, c.Tipo, c.razaoSocial AS `Razão Social`,",
                "  c.nomeFantasia AS `Nome Fantasia`, c.cpfCnpj AS `CPF / CNPJ`, c.rgIe AS `RG / IE`, i.UF, i.Cidade,",
                "  i.codCidade AS `Cod. Cidade`, c.Bairro, c.Logradouro, c.Numero AS `Número`, c.Complemento, c.cep,",
                "  c.tel AS Telefone, c.email AS `e-mail`",
                "FROM pessoas AS c LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade)",
                "WHERE c.tpFornecedor = \"S\" AND (c.idPessoa LIKE \"%%\" OR c.Tipo LIKE \"%%\" OR "
                "c.razaoSocial LIKE \"%%\" OR c.nomeFantasia LIKE \"%%\" OR c.cpfCnpj LIKE \"%%\" OR "
                "c.rgIe LIKE \"%%\" OR i.UF LIKE \"%%\" OR i.Cidade LIKE \"%%\" OR i.codCidade LIKE \"%%\" OR "
                "c.Bairro LIKE \"%%\" OR c.Logradouro LIKE \"%%\" OR c.Numero LIKE \"%%\" OR "
                "c.Complemento LIKE \"%%\" OR c.cep LIKE \"%%\" OR c.tel LIKE \"%%\" OR c.email LIKE \"%%\")",
                "ORDER BY c.razaoSocial"},
               l);
}

// The doubled backslashes are C++ escapes, so the SQL text carries a single one, as in CPF\CNPJ.
// Unlike EscolherCliente it sorts by id, and its name key is "Razão Social" with space and accent,
// not "RazaoSocial".
bool EscolherClienteBusca(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Busca de Clientes",
               {"SELECT p.idPessoa AS `ID`, p.tipo AS `Tipo`, p.razaoSocial AS `Razão Social`,",
                "  p.nomeFantasia AS `Nome Fantasia`, p.cpfCnpj AS `CPF\\CNPJ`, p.rgIe AS `RG\\Ins. Estadual`,",
                "  p.im AS `Ins. Municipal`, cid.uf AS `UF`, cid.cidade AS `Cidade`, p.bairro AS `Bairro`,",
                "  p.logradouro AS `Logradouro`, p.numero AS `Número`, p.complemento AS `Complemento`, p.cep AS `Cep`,",
                "  p.tel AS `Tel`, p.cel AS `Cel`",
                "FROM pessoas AS p LEFT JOIN cidades AS cid ON (cid.codCidade = p.codCidade)",
                "WHERE (1=1) AND p.tpCliente = \"S\" AND (p.idPessoa LIKE \"%%\" OR p.tipo LIKE \"%%\" OR "
                "p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\" OR "
                "p.rgIe LIKE \"%%\" OR p.im LIKE \"%%\" OR cid.uf LIKE \"%%\" OR cid.cidade LIKE \"%%\" OR "
                "p.bairro LIKE \"%%\" OR p.logradouro LIKE \"%%\" OR p.numero LIKE \"%%\" OR "
                "p.complemento LIKE \"%%\" OR p.cep LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel LIKE \"%%\")",
                "ORDER BY p.idPessoa"},
               l);
}

// Sorts by the alias `ID`, so renaming that alias means changing the ORDER BY as well.
bool EscolherClassificacao(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Classificações",
               {"SELECT idClassificacao AS `ID`, descricao AS `Classificação` FROM classificacao",
                "WHERE (idClassificacao LIKE \"%%\" OR descricao LIKE \"%%\")", "ORDER BY `ID`"},
               l);
}

bool EscolherSetor(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista Auxiliar de Setores",
               {"SELECT idSetor AS `ID`, nome AS `Nome` FROM setores",
                "WHERE (idSetor LIKE \"%%\" OR nome LIKE \"%%\")", "ORDER BY idSetor"},
               l);
}

namespace {
// The people list of the seller and customer lookups, for one condition.
bool EscolherPessoa(QWidget* pai, QSqlDatabase c, const char* caption, const char* condicao, QVariantMap& l) {
  // condicao goes in between the joins and a line that begins with AND, so it must be a complete
  // clause starting with WHERE. If it contains an OR, it needs its own parentheses. Callers depend
  // on the aliases ID and RazaoSocial to build the field text.
  return Lista(pai, c, caption,
               {"SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia,",
                "  p.cpfCnpj AS `CPF/CNPJ`, c.Cidade, c.UF, p.Bairro, p.Logradouro, p.Numero, p.Complemento,",
                "  p.tel AS Telefone, p.cel AS Celular",
                "FROM pessoas AS p LEFT JOIN cidades AS c ON c.codCidade = p.codCidade", condicao,
                "  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE \"%%\" OR "
                "p.cpfCnpj LIKE \"%%\" OR c.Cidade LIKE \"%%\" OR c.UF LIKE \"%%\" OR p.Bairro LIKE \"%%\" OR "
                "p.Logradouro LIKE \"%%\" OR p.Numero LIKE \"%%\" OR p.Complemento LIKE \"%%\" OR p.tel LIKE \"%%\" OR "
                "p.cel LIKE \"%%\")",
                "ORDER BY p.razaoSocial"},
               l);
}
}  // namespace

// A person must carry both flags to be listed; tpVendedor alone is not enough.
bool EscolherVendedor(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return EscolherPessoa(pai, c, "Lista auxiliar de Vendedores", "WHERE p.tpFuncionario = \"S\" AND p.tpVendedor = \"S\"",
                        l);
}

// The city code is returned under "Cod. Cidade" but is not among the compared columns.
bool EscolherCidade(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Cidades",
               {"SELECT UF, Cidade, codCidade AS `Cod. Cidade` FROM cidades",
                "WHERE (uf LIKE \"%%\" OR Cidade LIKE \"%%\")", "ORDER BY Cidade"},
               l);
}

// Limits the choice to the given products, whatever their status. The ids are written straight
// into the SQL, which works without quoting because they are integers: 3 and 8 give IN (3, 8).
// Repeated ids do not repeat rows.
bool EscolherProdutoListado(QWidget* pai, QSqlDatabase c, const std::vector<qint64>& ids, QVariantMap& l) {
  // An empty list would produce IN (), which is a syntax error in MySQL; returning here looks to
  // the caller like a lookup without a choice and leaves l untouched.
  if (ids.empty()) return false;
  QStringList lista;
  for (qint64 id : ids) lista << QString::number(id);
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = QStringLiteral("Busca");
  // The + operators bind tighter than <<, so the whole IN condition is added as one line.
  q.SQL << QStringLiteral("SELECT idProduto AS `Id. Produto`, nome AS Nome FROM produtos")
        << QStringLiteral("WHERE idProduto IN (") + lista.join(QStringLiteral(", ")) + QStringLiteral(")")
        << QStringLiteral("  AND (idProduto LIKE \"%%\" OR nome LIKE \"%%\")") << QStringLiteral("ORDER BY idProduto");
  return ProdutosComum::Escolher(pai, c, q, l);
}

// Shares the column aliases of EscolherVendedor, so callers can build the field text for either
// from the same two keys.
bool EscolherCliente(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return EscolherPessoa(pai, c, "Lista auxiliar de Clientes", "WHERE p.tpCliente = \"S\"", l);
}

// Takes people marked tpBeneficiario and sorts them by name; the keys callers need are "Id.
// Pessoa" and "Razão Social".
bool EscolherBeneficiario(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista Auxiliar de Beneficiários",
               {"SELECT p.idPessoa AS `Id. Pessoa`, p.razaoSocial AS `Razão Social`, p.nomeFantasia, c.Cidade, c.UF",
                "FROM pessoas AS p LEFT JOIN cidades AS c ON c.codCidade = p.codCidade",
                "WHERE p.tpBeneficiario = \"S\" AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                "p.nomeFantasia LIKE \"%%\" OR c.Cidade LIKE \"%%\" OR c.UF LIKE \"%%\")",
                "ORDER BY p.razaoSocial"},
               l);
}

// Lists movements with modoMov "S" and stMov "E", latest date first. City, address and cpfCnpj are
// read from the movement row, so they show what was stored with the sale even if the person's
// record differs; only the name comes from pessoas. The left join keeps a sale whose person is not
// found, with a null name.
bool EscolherVendaFechada(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Vendas",
               {"SELECT m.idMovimentacao AS ID, m.dtMovimentacao AS `D. Venda`, m.tpNota AS Tipo, m.idPessoa AS `ID Cliente`,",
                "  p.razaoSocial AS Nome, m.uf AS UF, m.cidade AS Cidade, m.bairro AS Bairro, m.logradouro AS Logradouro,",
                "  m.numero AS Numero, m.cep AS CEP, m.cpfCnpj",
                "FROM movimentacao AS m LEFT JOIN pessoas AS p ON p.idPessoa = m.idPessoa",
                "WHERE m.modoMov = \"S\" AND m.stMov = \"E\" AND (m.idMovimentacao LIKE \"%%\" OR m.dtMovimentacao LIKE \"%%\" OR "
                "m.tpNota LIKE \"%%\" OR m.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR m.uf LIKE \"%%\" OR "
                "m.cidade LIKE \"%%\" OR m.bairro LIKE \"%%\" OR m.logradouro LIKE \"%%\" OR m.numero LIKE \"%%\" OR "
                "m.cep LIKE \"%%\" OR m.cpfCnpj LIKE \"%%\")",
                "ORDER BY m.dtMovimentacao DESC"},
               l);
}

// A lighter list than EscolherProduto, without joins and with other keys: "ID" and "Produto" in
// place of "Id. Produto" and "Nome".
bool EscolherProdutoSimples(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Produtos",
               {"SELECT idProduto AS \"ID\", nome AS \"Produto\", referencia AS \"Referência\"", "FROM produtos",
                "WHERE status = \"A\" AND (idProduto LIKE \"%%\" OR nome LIKE \"%%\" OR referencia LIKE \"%%\")"},
               l);
}

bool EscolherProdutoMovimento(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Produtos",
               {"SELECT * FROM (SELECT 0 AS ID, NULL AS tipo, NULL AS \"Cod. Barras\", 'Todos' AS Nome, NULL AS \"Unid.\",",
                "  NULL AS \"Val. Venda\", NULL AS Estoque, NULL AS \"Referência\", NULL AS grupo, NULL AS cstICMS,",
                "  NULL AS vAquisicao, NULL AS pICMS, NULL AS Custo",
                "UNION ALL SELECT p.idProduto, g.tipo, p.codBarras, p.nome, p.un, p.valVenda, pe.estoque, p.referencia,",
                "  g.descricao, p.cstICMS, p.valAquisicao, p.pICMS, p.custo",
                "FROM produtos AS p LEFT JOIN grupo_produtos g ON g.idgrupoProduto = p.idgrupoProduto",
                "  JOIN produtos_estoque pe ON pe.idProduto = p.idProduto",
                "WHERE p.status = \"A\" AND (p.idProduto LIKE \"%%\" OR g.tipo LIKE \"%%\" OR p.codBarras LIKE \"%%\"",
                "  OR p.nome LIKE \"%%\" OR p.un LIKE \"%%\" OR p.valVenda LIKE \"%%\" OR pe.estoque LIKE \"%%\"",
                "  OR p.referencia LIKE \"%%\" OR g.descricao LIKE \"%%\" OR p.custo LIKE \"%%\")) AS lista",
                "ORDER BY ID"},
               l);
}

bool EscolherDestinatario(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista auxiliar de Clientes/Fornecedores",
               {"SELECT * FROM (SELECT 0 AS ID, NULL AS Tipo, ' Todos' AS \"Razão Social\", NULL AS \"CPF / CNPJ\",",
                "  NULL AS \"RG / IE\", NULL AS UF, NULL AS Cidade, NULL AS Bairro, NULL AS Logradouro, NULL AS Telefone",
                "UNION ALL SELECT c.idPessoa, c.tipo, c.razaoSocial, c.cpfCnpj, c.rgIe, cd.UF, cd.Cidade, c.bairro,",
                "  c.logradouro, c.tel",
                "FROM pessoas AS c LEFT JOIN cidades AS cd ON cd.codCidade = c.codCidade",
                "WHERE (c.tpCliente = \"S\" OR c.tpFornecedor = \"S\") AND (c.idPessoa LIKE \"%%\" OR",
                "  c.razaoSocial LIKE \"%%\" OR c.cpfCnpj LIKE \"%%\" OR c.rgIe LIKE \"%%\" OR cd.UF LIKE \"%%\" OR",
                "  cd.Cidade LIKE \"%%\" OR c.bairro LIKE \"%%\" OR c.logradouro LIKE \"%%\" OR c.tel LIKE \"%%\")) AS lista",
                "ORDER BY ID"},
               l);
}

// Has no status condition, so products that the other lists hide for not being "A" can be picked
// here too. Left joins keep those without a group or a stock row.
bool EscolherProdutoTributacao(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista Auxiliar de Produtos",
               {"SELECT p.idProduto AS ID, p.nome AS Produto, p.referencia AS \"Referência\", g.descricao AS Grupo,",
                "  pe.estoque AS Estoque, p.descricao AS \"Descrição\", p.valCompra AS \"Val. Compra\",",
                "  p.valVenda AS \"Val. Venda\"",
                "FROM produtos AS p LEFT JOIN grupo_produtos g ON g.idgrupoProduto = p.idgrupoProduto",
                "  LEFT JOIN produtos_estoque pe ON pe.idProduto = p.idProduto",
                "WHERE p.idProduto LIKE \"%%\" OR p.nome LIKE \"%%\" OR g.descricao LIKE \"%%\" OR p.descricao LIKE \"%%\"",
                "  OR p.referencia LIKE \"%%\" OR p.valCompra LIKE \"%%\" OR p.valVenda LIKE \"%%\"",
                "ORDER BY p.idProduto"},
               l);
}

// The code itself is the key, under "NCM"; there is no separate id column to read.
bool EscolherNcm(QWidget* pai, QSqlDatabase c, QVariantMap& l) {
  return Lista(pai, c, "Lista Auxiliar de NCMs",
               {"SELECT codNcm AS NCM, descricao AS \"Descrição\" FROM ncm",
                "WHERE codNcm LIKE \"%%\" OR descricao LIKE \"%%\" ORDER BY codNcm"},
               l);
}
