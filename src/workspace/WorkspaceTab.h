#pragma once

// The three tabs of the workspace, in their order.
enum class WorkspaceTab { tagging, board, stats };
