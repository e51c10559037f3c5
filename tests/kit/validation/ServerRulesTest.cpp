#include <gtest/gtest.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>

#include "kit/validation/DocumentRulesText.h"
#include "tests/kit/validation/WalkTestSupport.h"

namespace {

using CarvexTest::messagesOf;
using CarvexTest::Row;
using CarvexTest::validateYaml;
using CarvexTest::withCodes;
namespace RuleText = VoziZazIreValidation::RuleText;

const CarvexTest::Codes kServerCodes = {"SRV-001", "SRV-002", "SRV-003", "SRV-004"};

std::string withServers(std::string_view servers, std::string_view version = "3.0.3", std::string_view paths = "{}") {
  return "openapi: " + std::string(version) + "\ninfo: {title: t, version: '1'}\nservers:\n" + std::string(servers) +
         "paths: " + std::string(paths) + "\n";
}

class ServerTest : public CarvexTest::RowTest {};

TEST_P(ServerTest, Messages) {
  for (const std::string& version : CarvexTest::versionsOf(GetParam()))
    EXPECT_EQ(messagesOf(withServers(GetParam().input, version), kServerCodes), GetParam().expected) << version;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServerTest,
    testing::Values(
        Row{"absolute", "  - url: https://api.example.com/v1\n", {}},
        Row{"relative_without_slash", "  - url: v1/api\n", {}},
        Row{"space_in_url",
            "  - url: https://api example.com\n",
            {"[SRV-001] server.url is not a valid URL or template: https://api example.com"}},
        Row{"scheme_as_variable",
            "  - url: '{scheme}://api.example.com'\n    variables:\n      scheme: {default: https}\n",
            {}},
        Row{"slash_before_substitution_only_counts_after",
            "  - url: '{base} x'\n    variables:\n      base: {default: /a}\n",
            {"[SRV-001] server.url is not a valid URL or template: {base} x"}},
        Row{"second_variable_undeclared",
            "  - url: 'https://{region}.example.com/{version}'\n    variables:\n      region: {default: eu}\n",
            {"[SRV-002] Template variable '{version}' in server URL has no matching variable definition"}},
        Row{"variable_used_twice_is_reported_once",
            "  - url: 'https://{a}.example.com/{a}'\n",
            {"[SRV-002] Template variable '{a}' in server URL has no matching variable definition"}},
        Row{"unused_declared_variable_is_fine",
            "  - url: https://example.com\n    variables:\n      spare: {default: x}\n",
            {}},
        Row{"default_in_enum",
            "  - url: 'https://{env}.example.com'\n    variables:\n      env: {default: dev, enum: [dev, test]}\n",
            {}},
        Row{"empty_enum_is_never_srv003",
            "  - url: 'https://{env}.example.com'\n    variables:\n      env: {default: prod, enum: []}\n",
            {"[SRV-004] Server variable 'env' enum must not be empty"}},
        Row{"templated_port_and_host", "  - url: 'https://{username}.gigantic-server.com:{port}/{basePath}'\n"
            "    variables:\n      username: {default: demo}\n      port: {default: '8443', enum: ['8443', '443']}\n"
            "      basePath: {default: v2}\n",
            {}},
        Row{"templated_port_only", "  - url: 'http://localhost:{port}'\n    variables:\n      port: {default: '80'}\n", {}},
        Row{"templated_port_after_ipv6_host",
            "  - url: 'http://[::1]:{port}/x'\n    variables:\n      port: {default: '80'}\n",
            {}},
        Row{"templated_port_of_network_path", "  - url: '//{host}:{port}'\n    variables:\n      host: {default: h}\n"
            "      port: {default: '1'}\n",
            {}},
        Row{"templated_host_still_passes", "  - url: 'https://{host}/v1'\n    variables:\n      host: {default: h}\n", {}},
        Row{"templated_password_is_no_port",
            "  - url: 'https://user:{password}@example.com'\n    variables:\n      password: {default: p}\n",
            {}},
        Row{"literal_word_as_port_fails",
            "  - url: 'https://example.com:http/v1'\n",
            {"[SRV-001] server.url is not a valid URL or template: https://example.com:http/v1"}},
        Row{"broken_url_with_templated_port_still_fails",
            "  - url: 'https://api example.com:{port}'\n    variables:\n      port: {default: '1'}\n",
            {"[SRV-001] server.url is not a valid URL or template: https://api example.com:{port}"}},
        Row{"every_server_in_order",
            "  - url: ''\n  - url: 'https://{x}.example.com'\n",
            {"[SRV-001] server.url is not a valid URL or template: ",
             "[SRV-002] Template variable '{x}' in server URL has no matching variable definition"}}),
    CarvexTest::rowName);

// Placed at the server or the variable; the servers of path items and operations are not checked.
TEST(ServerRules, FindingsArePlacedAtTheServerOrTheVariable) {
  const std::string text = withServers(R"(  - url: 'https://{a} {b}'
    variables:
      a:
        default: x
        enum: [y]
      b:
        default: x
        enum: []
)",
                                       "3.0.3",
                                       "{/a: {servers: [{url: ''}], get: {servers: [{url: 'https://{nope}'}], "
                                       "responses: {'200': {description: ok}}}}}");
  EXPECT_EQ(CarvexTest::placesOf(text, kServerCodes),
            (std::vector<std::string>{
                "error [SRV-001] server.url is not a valid URL or template: https://{a} {b} @ /servers/0 4:5",
                "error [SRV-003] Server variable 'a' default value 'x' is not in enum values @ "
                "/servers/0/variables/a 7:9",
                "error [SRV-004] Server variable 'b' enum must not be empty @ /servers/0/variables/b 10:9",
            }));
}

// The text the URL parser judges: a template in the port's place stands for a number.
TEST(ServerSubstitution, PortTemplatesBecomeNumbers) {
  const std::pair<std::string, std::string> rows[] = {
      {"https://{username}.gigantic-server.com:{port}/{basePath}",
       "https://placeholder.gigantic-server.com:1/placeholder"},
      {"{scheme}://{host}:{port}", "placeholder://placeholder:1"},
      {"//h:{port}?q={v}", "//h:1?q=placeholder"},
      {"http://[::1]:{port}", "http://[::1]:1"},
      {"http://u:{pw}@h:{port}", "http://u:placeholder@h:1"},
      {"http://u:{pw}@h", "http://u:placeholder@h"},
      {"http://h:{port}{suffix}", "http://h:1placeholder"},
      {"http://h/a:{b}", "http://h/a:placeholder"},
      {"http://h?a:{b}", "http://h?a:placeholder"},
      {"/base:{v}", "/base:placeholder"},
      {"a:b://h:{port}", "a:b://h:placeholder"},
      {"h:{port}", "h:placeholder"},
      {"http://{a:b}:{port}", "http://placeholder:1"},
      {"http://h:{}", "http://h:{}"},
  };
  for (const auto& [url, expected] : rows) EXPECT_EQ(RuleText::withServerTemplatesSubstituted(url), expected) << url;
  // Elsewhere the substitution is the plain one.
  const std::string many = "https://h:{p}/" + std::string(20000, 'x') + "{a}{b}";
  EXPECT_EQ(RuleText::withServerTemplatesSubstituted(many), "https://h:1/" + std::string(20000, 'x') + "placeholderplaceholder");
}

// The names and the substitution, as the regular-expression engine gives them for "\{([^}]+)\}".
struct EngineTemplates {
  std::vector<std::string> names;
  std::string substituted;
};

EngineTemplates byEngine(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  std::unique_ptr<icu::RegexPattern> pattern(
      icu::RegexPattern::compile(icu::UnicodeString(u"\\{([^}]+)\\}"), 0, parseError, status));
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
  EngineTemplates out;
  while (matcher->find(status)) {
    std::string name;
    matcher->group(1, status).toUTF8String(name);
    if (std::find(out.names.begin(), out.names.end(), name) == out.names.end()) out.names.push_back(name);
  }
  matcher->reset();
  matcher->replaceAll(icu::UnicodeString(u"placeholder"), status).toUTF8String(out.substituted);
  EXPECT_TRUE(U_SUCCESS(status));
  return out;
}

TEST(ServerSubstitution, TheScannerAgreesWithTheRegularExpressionOnRandomTexts) {
  const std::vector<std::string> pieces = {"{", "}", "a", "b", "\xC3\xA4", " ", "/", "{}", "}{"};
  std::mt19937 random(20261206);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 14);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    const EngineTemplates expected = byEngine(text);
    ASSERT_EQ(RuleText::templateNames(text), expected.names) << text;
    ASSERT_EQ(RuleText::withTemplatesSubstituted(text), expected.substituted) << text;
  }
}

// A long run of "{" without "}" made the engine restart its search at every brace and scan to the end:
// 17 s for a 40 KB server URL. The scanner reads the text once.
TEST(ServerRules, long_run_of_braces_without_closing_brace_is_read_in_linear_time) {
  const std::string braces(400000, '{');
  const auto found = validateYaml(withServers("  - url: '" + braces + "x'\n"));
  EXPECT_EQ(withCodes(found, kServerCodes).size(), 1u);  // SRV-001 only: no variable is named
  const auto paths = validateYaml("openapi: 3.0.3\ninfo: {title: t, version: '1'}\npaths:\n  '/" + braces +
                                  "':\n    get:\n      parameters: [{name: a, in: path, required: true}]\n"
                                  "      responses: {'200': {description: ok}}\n");
  EXPECT_EQ(CarvexTest::messages(withCodes(paths, {"PRM-002"})),
            (std::vector<std::string>{"[PRM-002] Path parameter 'a' not found in path template"}));
}

}  // namespace
