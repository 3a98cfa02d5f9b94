#include "schema/UDB.h"

#include "core/UString.h"
#include "core/uSysErrors.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

const QString kSeparador = QStringLiteral(", \",\", ");

// One entry of the row text: the display name, " : " and the value of the
// column of the row (NEW or OLD), as a number or as a quoted, escaped text.
// Built by appending: a big table's triggers hold hundreds of these.
QString Entrada(const TCampo& campo, const QString& linha, const QString& nome) {
  const QString coluna = linha + QLatin1Char('.') + EntreCrases(campo.Nome);
  QString e;
  e.reserve(200 + 2 * coluna.size() + nome.size());
  e += QLatin1String("'\"");
  e += nome;
  e += QLatin1String("\"',\" : \", IF(");
  e += coluna;
  e += QLatin1String(" IS NULL, \"null\", ");
  if (TipoNumericoSync(campo.Tipo)) {
    e += coluna;
    e += QLatin1Char(')');
    return e;
  }
  e += QLatin1String("CONCAT('\"', REPLACE(REPLACE(REPLACE(REPLACE(");
  e += coluna;
  e += QLatin1String(", \"\\\\\", \"\\\\\\\\\"), '\"', '\\\\\"'), CHAR(13), \"\\\\n\"), CHAR(10), \"\"), '\"'))");
  return e;
}

QStringList Gatilho(const TTabela& tabela, TSincronizar tipo, int prioridade, bool registrar,
                    const QStringList& adicional) {
  const QString nome = tabela.Nome;
  QStringList l;
  switch (tipo) {
    case tsInsert:
      l << QStringLiteral("CREATE TRIGGER :schema.`%1_after_insert_tr` AFTER INSERT ON :schema.`%1`").arg(nome);
      break;
    case tsUpdate:
      l << QStringLiteral("CREATE TRIGGER :schema.`%1_after_update_tr` AFTER UPDATE ON :schema.`%1`").arg(nome);
      break;
    case tsDelete:
      l << QStringLiteral("CREATE TRIGGER :schema.`%1_before_delete_tr` BEFORE DELETE ON :schema.`%1`").arg(nome);
      break;
  }
  l << QStringLiteral("FOR EACH ROW") << QStringLiteral("BEGIN");
  if (registrar) {
    l << QStringLiteral("  IF (@exec_trigger IS NULL) THEN") << QStringLiteral("  BEGIN")
      // sql_sync.versao is NOT NULL: a missing version row is written as 0
      // instead of making every change of the table fail.
      << QStringLiteral(
             "    SET @Versao = COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = \"MYSQL\" AND "
             "`chave` = \"VERSAO_BD\"), 0);")
      << QStringLiteral("    INSERT INTO :schema.`sql_sync` (") << QStringLiteral("      `ordem`")
      << QStringLiteral("      ,`tabela`") << QStringLiteral("      ,`transacao`") << QStringLiteral("      ,`versao`")
      << QStringLiteral("      ,`sql`") << QStringLiteral("    ) VALUES (")
      << QStringLiteral("      '%1'").arg(prioridade) << QStringLiteral("      ,'%1'").arg(nome)
      << QStringLiteral("      ,%1").arg(int(tipo)) << QStringLiteral("      ,@Versao")
      << QStringLiteral("      ,") + ExpressaoLinhaSync(tabela, tipo) << QStringLiteral("    );")
      << QStringLiteral("    END;") << QStringLiteral("  END IF;");
  }
  l << adicional;
  l << QStringLiteral("END;");
  return l;
}

}  // namespace

bool TipoNumericoSync(TTipo tipo) {
  switch (tipo) {
    case tpInteger:
    case tpBigInt:
    case tpFloat:
    case tpDecimal:
    case tpBool:
    case tpSmallInt: return true;
    default: return false;
  }
}

std::vector<const TCampo*> CamposChaveSync(const TTabela& tabela) {
  if (tabela.Campos.empty())
    throw EArgumentOutOfRangeException(
        QStringLiteral("A tabela %1 não tem campos para gerar os gatilhos.").arg(tabela.Nome));
  std::vector<const TCampo*> chaves{tabela.Campos.front().get()};
  for (size_t i = 1; i < tabela.Campos.size(); ++i)
    if (tabela.Campos[i]->ChavePrimaria) chaves.push_back(tabela.Campos[i].get());
  return chaves;
}

QString ExpressaoLinhaSync(const TTabela& tabela, TSincronizar tipo) {
  QStringList entradas;
  if (tipo == tsDelete) {
    for (const TCampo* c : CamposChaveSync(tabela)) entradas << Entrada(*c, QStringLiteral("OLD"), c->Nome);
  } else {
    const auto chaves = CamposChaveSync(tabela);
    for (const auto& c : tabela.Campos) entradas << Entrada(*c, QStringLiteral("NEW"), c->Nome);
    if (tipo == tsUpdate)
      for (const TCampo* c : chaves) entradas << Entrada(*c, QStringLiteral("OLD"), c->Nome + QStringLiteral("_OLD"));
  }
  return QStringLiteral("CONCAT(\"{\", ") + entradas.join(kSeparador) + QStringLiteral(", \"}\")");
}

namespace {

// The trigger script of a table without its statements.
std::unique_ptr<TExtras> ScriptTriggers(const TTabela& tabela) {
  CamposChaveSync(tabela);  // a table without columns cannot have triggers
  auto extra = std::make_unique<TExtras>(true);
  extra->Nome = QStringLiteral("Triggers da tabela ") + tabela.Nome;
  extra->OrdemExecucao = oeDepoisDasFK;
  extra->CampoRetConsulta = QStringLiteral("verificar_versao");
  extra->Igualdade = QStringLiteral("1");
  extra->SQLConsulta = QStringList{
      QStringLiteral("SELECT"), QStringLiteral("  COALESCE(("),
      QStringLiteral("     SELECT IF(valor <> %1, 1, 0)").arg(tabela.Versao()),
      QStringLiteral("     FROM `:schema`.`configuracoes`"), QStringLiteral("     WHERE grupo = \"MYSQL\""),
      QStringLiteral("       AND chave = '%1'), 1) verificar_versao")
          .arg(ChaveVersaoTabela(tabela.Nome))};
  return extra;
}

// The three triggers' statements, in order: insert, update, delete.
void AdicionarTriggers(TExtras& extra, const TTabela& tabela, int OrdemPrioridade, const TSQL* SQLAdicional,
                       TSincronizacao Sincronizar) {
  const TSincronizar tipos[] = {tsInsert, tsUpdate, tsDelete};
  for (TSincronizar tipo : tipos) {
    QStringList adicional;
    if (SQLAdicional)
      adicional = tipo == tsInsert ? SQLAdicional->Insert : tipo == tsUpdate ? SQLAdicional->Update
                                                                              : SQLAdicional->Delete;
    extra.AddSQLExecucao() = Gatilho(tabela, tipo, OrdemPrioridade, Sincronizar.Contem(tipo), adicional);
  }
}

// The script of AddTabela: the long texts of the triggers are made only when
// a build runs or inspects them, from the table's name and columns as they
// are now.
std::unique_ptr<TExtras> GerarTriggersAdiados(const TTabela& tabela, int OrdemPrioridade, const TSQL* SQLAdicional,
                                              TSincronizacao Sincronizar) {
  auto extra = ScriptTriggers(tabela);
  auto copia = std::make_shared<TTabela>(tabela.Versao());
  copia->Nome = tabela.Nome;
  copia->Campos.reserve(tabela.Campos.size());
  for (const auto& c : tabela.Campos) copia->Campos.push_back(std::make_unique<TCampo>(*c));
  std::shared_ptr<const TSQL> adicional = SQLAdicional ? std::make_shared<const TSQL>(*SQLAdicional) : nullptr;
  TExtras* e = extra.get();
  extra->SQLsExecucao.Adiar([e, copia, adicional, OrdemPrioridade, Sincronizar](TComandosExtras::Lista& lista) {
    // The statements go through the step so that SQLExecucao names the last one.
    TExtras gerado(true);
    AdicionarTriggers(gerado, *copia, OrdemPrioridade, adicional.get(), Sincronizar);
    for (const auto& comando : gerado.SQLsExecucao) lista.push_back(std::make_unique<QStringList>(std::move(*comando)));
    if (!lista.empty()) e->SQLExecucao = lista.back().get();
  });
  return extra;
}

}  // namespace

std::unique_ptr<TExtras> GerarTriggers(const TTabela& tabela, int OrdemPrioridade, const TSQL* SQLAdicional,
                                       TSincronizacao Sincronizar) {
  auto extra = ScriptTriggers(tabela);
  AdicionarTriggers(*extra, tabela, OrdemPrioridade, SQLAdicional, Sincronizar);
  return extra;
}

TDB::~TDB() {
  if (FSGDB) {
    try {
      FSGDB->Finish();
    } catch (...) {
    }
  }
}

TTabela& TDB::AddTabela(std::unique_ptr<TTabela> Tabela, int OrdemPrioridade, const TSQL* SQLAdicional,
                        TSincronizacao SincronizarTabela) {
  fVersaoBD += Tabela->Versao();
  if (Sincronizar && OrdemPrioridade > 0)
    Tabela->Extras.push_back(GerarTriggersAdiados(*Tabela, OrdemPrioridade, SQLAdicional, SincronizarTabela));
  FLstTabelas.push_back(std::move(Tabela));
  return *FLstTabelas.back();
}

void TDB::ExtrasGerais(TOrdemExecucao ordem) {
  for (const auto& extra : FLstExtras)
    if (extra->OrdemExecucao == ordem) FSGDB->ExecutaExtras(*extra);
}

void TDB::ExtrasDasTabelas(TOrdemExecucao ordem) {
  for (const auto& tabela : FLstTabelas)
    for (const auto& extra : tabela->Extras)
      if (extra->OrdemExecucao == ordem) FSGDB->ExecutaExtras(*extra);
}

void TDB::CriarDB() {
  try {
    if (TipoBD == bdMySQL) {
      FSGDB = std::make_unique<TMysql>(Host, Usuario, Senha, Porta);
      FSGDB->SetVersaoBD(fVersaoBD);
      FSGDB->SetSincronizar(Sincronizar);
    }
    if (BancoExiste) FSGDB->SetBancoExistente(*BancoExiste);
    FSGDB->CriarDB(Nome);
    if (Catalogo) FSGDB->SetCatalogo(*Catalogo);
    {
      // The scripts in the order the steps below run them.
      std::vector<const TExtras*> ordem;
      auto juntar = [&](TOrdemExecucao o, bool gerais) {
        if (gerais) {
          for (const auto& e : FLstExtras)
            if (e->OrdemExecucao == o) ordem.push_back(e.get());
        } else {
          for (const auto& t : FLstTabelas)
            for (const auto& e : t->Extras)
              if (e->OrdemExecucao == o) ordem.push_back(e.get());
        }
      };
      juntar(oeAntesDasTabelas, true);
      juntar(oeAntesDasTabelas, false);
      juntar(oeDepoisDasTabelas, true);
      juntar(oeDepoisDasTabelas, false);
      juntar(oeAntesDasFK, false);
      juntar(oeAntesDasFK, true);
      juntar(oeDepoisDasFK, false);
      juntar(oeDepoisDasFK, true);
      juntar(oePorUltimo, false);
      juntar(oePorUltimo, true);
      FSGDB->AnteciparCondicoes(ordem);
      if (!CondicoesLidas.isEmpty()) FSGDB->SetCondicoesLidas(CondicoesLidas);
    }

    ExtrasGerais(oeAntesDasTabelas);
    ExtrasDasTabelas(oeAntesDasTabelas);

    FSGDB->RefreshTabelasCampos();
    for (const auto& tabela : FLstTabelas) FSGDB->CriarTabela(*tabela);

    ExtrasGerais(oeDepoisDasTabelas);
    ExtrasDasTabelas(oeDepoisDasTabelas);

    ExtrasDasTabelas(oeAntesDasFK);
    ExtrasGerais(oeAntesDasFK);

    FSGDB->RefreshIndices();
    for (const auto& tabela : FLstTabelas)
      for (const auto& indice : tabela->Indices)
        if (indice->IndexKind == ikUnique) FSGDB->CriarIndice(*indice);

    FSGDB->RefreshFK();
    for (const auto& tabela : FLstTabelas)
      if (!tabela->ChavesEstrangeiras.empty() && !ChavesNaConciliacao.contains(tabela->Nome.toLower()))
        FSGDB->CriarChavesEstrangeiras(*tabela);

    FSGDB->RefreshIndices();
    for (const auto& tabela : FLstTabelas)
      for (const auto& indice : tabela->Indices)
        if (indice->IndexKind == ikIndex) FSGDB->CriarIndice(*indice);

    ExtrasDasTabelas(oeDepoisDasFK);
    ExtrasGerais(oeDepoisDasFK);

    ExtrasDasTabelas(oePorUltimo);
    ExtrasGerais(oePorUltimo);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TDB.CriarDB:"), e));
  }
}

QString ChaveVersaoTabela(const QString& tabela) { return QStringLiteral("VERSAO_BD_") + tabela.toUpper(); }
