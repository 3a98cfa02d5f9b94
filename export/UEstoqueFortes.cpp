/*
 * Salvar does all the work here. It refuses an unfit company code, copies the settings into the
 * register writers, runs six writers in a fixed order and then either saves their joined lines or
 * logs the errors. The item list stays the caller's: SetListaIIV keeps only the pointer, so the
 * list must be set before Salvar and must live until it returns.
 */
#include "export/UEstoqueFortes.h"

#include "core/Dialogos.h"
#include "core/UGetSerial.h"

#include <QtCore/QDir>

namespace {

// Closes the progress window however Salvar ends.
struct TProgressoInventario {
  ~TProgressoInventario() { FecharProgresso(); }
};

}  // namespace

TEstoqueFortes::TEstoqueFortes(QSqlDatabase conexao)
    : fCAB(conexao), fGRP(conexao), fUND(conexao), fNOP(conexao), fPRO(conexao) {}

void TEstoqueFortes::SetListaIIV(const TListaIIV* lista) { fLista = lista; }

QString TEstoqueFortes::Salvar(const QString& Caminho) {
  // The code becomes part of the file name, so it is checked before a writer runs or the progress
  // window opens.
  if (!UBaseFortes::CodigoFortesValido(CodigoFortes)) {
    Mensagem(UBaseFortes::MensagemCodigoFortesInvalido(CodigoFortes), QStringLiteral("Fortes - Inventário"),
             MB::OK | MB::ICONERROR);
    return {};
  }
  fCAB.NomeSistemaOrigem = NomeSistemaOrigem;
  fCAB.CodigoFortes = CodigoFortes;
  fCAB.DataInicio = DataInicio;
  fCAB.DataFim = DataFim;
  fCAB.Comentario = Comentario;
  fPRO.Tipo = TTipoPRO::tpInventario;
  fPRO.SetListaIIV(fLista);
  fIIV.SetListaIIV(fLista);

  const TProgressoInventario fechar;
  // The 6 is the number of passo calls below; a writer added there needs it raised too.
  MostrarProgresso(QStringLiteral("Fortes - Inventário"), QStringLiteral("Iniciando Exportação"), QStringLiteral("..."), 6);
  auto passo = [](const QString& texto, auto&& gerar) {
    MostrarProgresso(QString(), texto, QString(), 0);
    gerar();
    AvancarProgresso(600);
  };
  passo(QStringLiteral("Gerando Cabeçalho"), [&] { fCAB.Gerar(); });
  passo(QStringLiteral("Gerando Registro de Grupos de Produtos"), [&] { fGRP.Gerar(); });
  passo(QStringLiteral("Gerando Registros de Unidades"), [&] { fUND.Gerar(); });
  passo(QStringLiteral("Gerando Registro de Naturezas de Operação"), [&] { fNOP.Gerar(); });
  passo(QStringLiteral("Gerando Registro de Produtos"), [&] { fPRO.Gerar(); });
  passo(QStringLiteral("Gerando Inventário"), [&] { fIIV.Gerar(); });

  QStringList erros;
  for (const UBaseFortes::TRegistroFortes* w :
       std::initializer_list<const UBaseFortes::TRegistroFortes*>{&fCAB, &fGRP, &fUND, &fNOP, &fPRO})
    erros << w->GetStrErros();

  // The errors are looked at after the last writer has run, so one attempt shows the problems of
  // several registers together.
  if (!erros.isEmpty()) {
    MostrarProgresso(QString(), QStringLiteral("Erro ao Exportar Aquivo SPED!"), QString(), 0);
    const QString arquivoErros = SalvarNoLog(QStringLiteral("fortes.txt"), erros);
    if (Mensagem(QStringLiteral("O arquivo de erros foi gerado.\n\nDeseja ir para o local do arquivo?"),
                 QStringLiteral("Arquivo de erros"), MB::YESNO | MB::ICONWARNING) == IDYES)
      MostrarArquivoNoExplorer(arquivoErros);
    return {};
  }

  QStringList linhas;
  linhas << fCAB.Linhas() << fGRP.Linhas() << fUND.Linhas() << fNOP.Linhas() << fPRO.Linhas() << fIIV.Linhas();
  // The closing line counts itself, hence the + 1: after 20 lines it reads "TRA|21".
  linhas << QStringLiteral("TRA|") + QString::number(linhas.size() + 1);
  // QDir puts in the separator, so Caminho may come with or without a trailing slash.
  const QString arquivo = QDir(Caminho).filePath(CodigoFortes + QLatin1Char('_') + DataFim.toString(QStringLiteral("ddMMyyyy")) +
                                                 QStringLiteral(".fs"));
  SalvarTextoAnsi(arquivo, linhas);
  MostrarProgresso(QString(), QStringLiteral("Exportação concluída com Sucesso!"), QString(), 0);
  if (Mensagem(QStringLiteral("Local do arquivo:\n") + arquivo + QStringLiteral("\n\nDeseja ir para o local do arquivo?"),
               QStringLiteral("Arquivo gerado com sucesso!"), MB::YESNO | MB::ICONINFORMATION) == IDYES)
    MostrarArquivoNoExplorer(arquivo);
  return arquivo;
}
