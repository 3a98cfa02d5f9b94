/*
 * Builds the period's files in memory and touches the disk only when the last writer has run. The
 * register writers run once and their lines are reused in each chosen file, while NFM and NVC run
 * once for entries and again for exits with another mode. That is why a file's lines are copied
 * out as soon as its own writers finish. Errors from the whole run meet in fArqErros, which
 * decides between saving and the error report. EnvEmail stands apart and does not depend on Salvar
 * having run.
 */
#include "export/UFortes.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/ULivrosEscritos.h"
#include "export/UDocumentosFortes.h"
#include "export/UEntregaArquivos.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <utility>
#include <vector>

namespace {

const QString kTituloFortes = QStringLiteral("Fortes - SPED");

// Closes the progress window however Salvar ends.
struct TProgressoFortes {
  ~TProgressoFortes() { FecharProgresso(); }
};

}  // namespace

TFortes::TFortes(QSqlDatabase conexao)
    : CAB(conexao), PAR(conexao), GRP(conexao), UND(conexao), NOP(conexao), PRO(conexao), NFM(conexao), CFC(conexao),
      NVC(conexao), MDC(conexao), CPE(conexao), CTC(conexao), ESI(conexao), DSS(conexao), fConexao(conexao) {}

QString TFortes::Salvar(const QString& Caminho) {
  fArqGerados.clear();
  // Refused before fNomeBase is built, because the code is part of each file name.
  if (!UBaseFortes::CodigoFortesValido(CodigoFortes)) {
    Mensagem(UBaseFortes::MensagemCodigoFortesInvalido(CodigoFortes), kTituloFortes, MB::OK | MB::ICONERROR);
    return {};
  }
  // Caminho is joined as plain text, so it must end in a separator. "C:/x/" with code 123 and
  // January 2019 gives "C:/x/123_01012019_31012019", and each kind adds its suffix; without the
  // final slash, "x" would become the beginning of the file name.
  fNomeBase = Caminho + CodigoFortes + QLatin1Char('_') + DataInicio.toString(QStringLiteral("ddMMyyyy")) +
              QLatin1Char('_') + DataFim.toString(QStringLiteral("ddMMyyyy"));

  // The public fields can change up to the call of Salvar, so they reach the writers here, before
  // the first Gerar.
  CAB.NomeSistemaOrigem = NomeSistemaOrigem;
  CAB.CodigoFortes = CodigoFortes;
  CAB.DataInicio = DataInicio;
  CAB.DataFim = DataFim;
  CAB.Comentario = Comentario;
  UND.DtInicio = DataInicio;
  UND.DtFim = DataFim;
  PAR.DtInicio = DataInicio;
  PAR.DtFim = DataFim;
  PAR.SNFE = SNFE;
  PAR.ZODO = ZODO;
  PRO.DtInicio = DataInicio;
  PRO.DtFim = DataFim;
  PRO.Tipo = TTipoPRO::tpSped;
  PRO.SNFE = SNFE;

  // This total has to match the calls of passo: six registers, two writers for entries, three for
  // exits and one for each other kind. The default choices give 6 + 2 + 3 + 1 = 12.
  int passos = 6;
  if (GerarEntradas) passos += 2;
  if (GerarSaidasNF) passos += 3;
  for (bool b : {GerarCF, GerarCTCs, GerarLMC, GerarISSEntradas, GerarISSSaidas}) passos += b ? 1 : 0;

  const TProgressoFortes fechar;
  MostrarProgresso(kTituloFortes, QStringLiteral("Iniciando Exportação"), QStringLiteral("..."), passos);
  auto passo = [this](const QString& texto, UBaseFortes::TRegistroFortes& w) {
    MostrarProgresso(QString(), texto, QString(), 0);
    w.Gerar();
    AvancarProgresso(600);
  };
  passo(QStringLiteral("Gerando Cabeçalho"), CAB);
  passo(QStringLiteral("Gerando Registros de Participantes"), PAR);
  passo(QStringLiteral("Gerando Registro de Grupos de Produtos"), GRP);
  passo(QStringLiteral("Gerando Registros de Unidades"), UND);
  passo(QStringLiteral("Gerando Registro de Naturezas de Operação"), NOP);
  passo(QStringLiteral("Gerando Registro de Produtos"), PRO);
  for (const UBaseFortes::TRegistroFortes* w :
       std::initializer_list<const UBaseFortes::TRegistroFortes*>{&CAB, &PAR, &GRP, &UND, &NOP, &PRO})
    fArqErros << w->GetStrErros();

  using TLista = std::initializer_list<const UBaseFortes::TRegistroFortes*>;
  // One kind of file: its writers run (each with its progress text), their
  // errors gathered, and the file's lines (those of the writers named) kept
  // until every kind ran: an export with errors writes none of its files,
  // and the period's files of an earlier export stay as they were.
  std::vector<std::pair<QString, QStringList>> arquivos;
  // kind names the writers to run now and linhasDe those whose lines make up the file, in file
  // order. They differ because the registers have already run and are only copied.
  auto arquivo = [&](const QString& sufixo, std::initializer_list<std::pair<QString, UBaseFortes::TRegistroFortes*>> kind,
                     TLista linhasDe) {
    // The writers run even when errors are already known, so the report also covers the later
    // kinds.
    for (const auto& [texto, w] : kind) {
      passo(texto, *w);
      fArqErros << w->GetStrErros();
    }
    if (!fArqErros.isEmpty()) return;
    QStringList linhas;
    // Every record one line, whatever a text field held: the count of TRA is the file's.
    for (const UBaseFortes::TRegistroFortes* w : linhasDe)
      for (const QString& l : w->Linhas()) linhas << ControlesEmBranco(l);
    // TRA counts itself: 40 lines before it give "TRA|41".
    linhas << QStringLiteral("TRA|") + QString::number(linhas.size() + 1);
    arquivos.emplace_back(fNomeBase + sufixo, std::move(linhas));
  };

  // Generic because it relies only on the three field names. CTC calls its end date DataFim, not
  // DtFim, so it is filled by hand below.
  auto dadosMovimento = [this](auto& w) {
    w.DtInicio = DataInicio;
    w.DtFim = DataFim;
    w.Estabelecimento = Estabelecimento;
  };
  if (GerarEntradas) {
    dadosMovimento(NFM);
    dadosMovimento(NVC);
    // NFM and NVC are shared with the exits, so the mode is set anew before each use.
    NFM.ModoMovimentacao = NVC.ModoMovimentacao = QStringLiteral("E");
    arquivo(QStringLiteral("_ENTRADAS.fs"),
            {{QStringLiteral("Gerando Notas Fiscais de Entrada"), &NFM},
             {QStringLiteral("Gerando Registro de NFVCs de Entrada"), &NVC}},
            {&CAB, &PAR, &GRP, &UND, &NOP, &PRO, &NFM, &NVC});
  }
  if (GerarSaidasNF) {
    dadosMovimento(NFM);
    dadosMovimento(NVC);
    dadosMovimento(CPE);
    NFM.ModoMovimentacao = NVC.ModoMovimentacao = QStringLiteral("S");
    // The tax regime and the state come from the company's global settings at this moment, not
    // from fields of TFortes.
    CPE.EhSimples = !UDocumentosFortes::RegimeNormal();
    CPE.UfEmpresa = Empresa.UF;
    arquivo(QStringLiteral("_SAIDAS_NF.fs"),
            {{QStringLiteral("Gerando Notas Fiscais de Saída"), &NFM},
             {QStringLiteral("Gerando Registro de NFVCs de Saída"), &NVC},
             {QStringLiteral("Gerando registros CF-e"), &CPE}},
            {&CAB, &PAR, &GRP, &UND, &NOP, &PRO, &NFM, &NVC, &CPE});
  }
  if (GerarCF) {
    dadosMovimento(CFC);
    arquivo(QStringLiteral("_SAIDAS_CF.fs"), {{QStringLiteral("Gerando Cupons Fiscais"), &CFC}},
            {&CAB, &PAR, &GRP, &UND, &NOP, &PRO, &CFC});
  }
  if (GerarCTCs) {
    CTC.DtInicio = DataInicio;
    CTC.DataFim = DataFim;
    CTC.Estabelecimento = Estabelecimento;
    // The freight file needs no product registers: only the header and the participants go before
    // its own lines.
    arquivo(QStringLiteral("_CTC.fs"), {{QStringLiteral("Conhecimentos de Transporte de Carga"), &CTC}},
            {&CAB, &PAR, &CTC});
  }
  if (GerarLMC) {
    dadosMovimento(MDC);
    // The fuel book takes groups, units and products, but neither participants nor natures of
    // operation.
    arquivo(QStringLiteral("_LMC.fs"), {{QStringLiteral("Gerando LMCs"), &MDC}}, {&CAB, &GRP, &UND, &PRO, &MDC});
  }
  if (GerarISSEntradas) {
    dadosMovimento(ESI);
    arquivo(QStringLiteral("_ISSENTRADAS.fs"), {{QStringLiteral("Entrada - (Serviços ISS)"), &ESI}},
            {&CAB, &PAR, &GRP, &PRO, &ESI});
  }
  if (GerarISSSaidas) {
    dadosMovimento(DSS);
    DSS.ModoMovimentacao = QStringLiteral("S");
    arquivo(QStringLiteral("_ISSSAIDAS.fs"), {{QStringLiteral("Saídas - Serviços (ISS)"), &DSS}},
            {&CAB, &PAR, &GRP, &PRO, &DSS});
  }
  if (fArqErros.isEmpty()) {
    for (const auto& [nome, linhas] : arquivos) {
      // A failed save ends the loop: files saved before it stay on disk and in fArqGerados, and
      // the period is not recorded in LivrosEscritos.
      try {
        RemoverTemporariosDe(nome);  // what a killed run of the same file left beside it
        SalvarTextoAnsi(nome, linhas);
      } catch (const std::exception& e) {
        Mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + nome + QStringLiteral(":\r") + MensagemDe(e),
                 kTituloFortes, MB::OK | MB::ICONERROR);
        return {};
      }
      // Added after the save returned, so a name in this list is a file that was written.
      fArqGerados << nome;
    }
    // The entries' file is what an entered note changes.
    if (GerarEntradas) LivrosEscritos::Registrar(fConexao, LivrosEscritos::TLivro::Exportacao, DataInicio, DataFim);

    MostrarProgresso(QString(), QStringLiteral("Exportação concluída com Sucesso!"), QString(), 0);
    if (Mensagem(QStringLiteral("Local do arquivo:\n") + Caminho + QStringLiteral("\n\nDeseja ir para o local do arquivo?"),
                 QStringLiteral("Arquivo gerado com sucesso!"), MB::YESNO | MB::ICONINFORMATION) == IDYES)
      MostrarArquivoNoExplorer(Caminho);
    return Caminho;
  }
  MostrarProgresso(QString(), QStringLiteral("Erro ao Exportar Aquivo SPED!"), QString(), 0);
  const QString arquivoErros = SalvarNoLog(QStringLiteral("erros_fortes.txt"), fArqErros);
  fArqGerados = QStringList{arquivoErros};
  MensagemTempo(QStringLiteral("O sistema encontrou ERROS na exportação.\rO arquivo do SPED NÂO foi gerado."),
                QStringLiteral("Arquivo de Erros"), 5);
  if (Mensagem(QStringLiteral("Deseja ver o arquivo de ERROS?"), QStringLiteral("Arquivo de ERROS"),
               MB::YESNO | MB::ICONWARNING) == IDYES)
    MostrarArquivoNoExplorer(arquivoErros);
  return {};
}

// The notice goes by the month of DataInicio alone: a period from 2019-01-01 is announced as
// "2019_01", even if it ends in a later month.
void TFortes::EnvEmail() { EnviarAvisoContador(fConexao, RazaoSocial, DataInicio.toString(QStringLiteral("yyyy_MM"))); }
